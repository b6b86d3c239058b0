// Level generation: builds the level of the current depth (the town, a themed level or
// a classic level of rooms and tunnels), retries a bounded number of times until the
// result is acceptable, and turns the level's rating into its feeling. Owns the
// rating, the feeling and the flags that describe the level being made.
#pragma once

#include <cstdint>

#include "core/types.h"

// The player has learnt the level feeling of this level.
extern bool level_feeling_known;
// Points for unusual content (deep monsters, good objects, special rooms); the feeling
// is read from it once the level is done.
extern std::int16_t level_rating;
// 0 in the town and until a level is done; 1 special, 2 (superb) .. 10 (boring) by the
// rating; 11 and more a themed level (11 + its theme).
extern byte level_feeling_state;
constexpr int THEMED_FEELING_FIRST = 11;
// A room or monster on the level makes it special (a feeling of 1 unless preserved).
extern bool level_is_special;
// Cleared while monster rooms and nests choose their races, so their theme filters
// refuse uniques; set again at the start of every generation.
extern bool allow_unique_monsters;
// The player's own monster traps on this level (0 on a new level). Kept here until the
// unit of the player's traps offers it.
extern byte player_trap_count;
// 0..50: how hard the monsters look for a thief. Kept here until world upkeep offers it.
extern byte theft_alarm;

// Tries before the generator gives up and ends the game, naming the last reason: no
// acceptable level in that many means the data files cannot make one.
constexpr int GENERATION_TRY_LIMIT = 1000;
// "auto_scum" rejects boring levels only during the first tries.
constexpr int AUTO_SCUM_TRY_LIMIT = 100;

// Rating thresholds of the feelings: the first row whose rating the level's exceeds
// gives the state; a rating of 0 or less is boring (10).
struct feeling_threshold_entry {
    std::int16_t rating_above;
    byte state;
};
constexpr int FEELING_THRESHOLD_COUNT = 8;
extern const feeling_threshold_entry feeling_threshold_table[FEELING_THRESHOLD_COUNT];

// "auto_scum": a level of this feeling state is boring from this depth on.
struct boring_feeling_entry {
    byte state;
    std::int16_t from_depth;
};
constexpr int BORING_FEELING_COUNT = 5;
extern const boring_feeling_entry boring_feeling_table[BORING_FEELING_COUNT];

// The feeling state of a finished level of that rating (2..10).
int rate_level_feeling(int rating);

// Whether "auto_scum" counts a level of that feeling state at that depth as boring.
bool check_boring_level(int feeling_state, int depth);

// Makes the level of the current depth and puts the player on it; sets level_exists.
void generate_new_level();
