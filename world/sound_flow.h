// What monsters follow: two maps of steps spreading out from the player (map 0 passes
// closed and secret doors, map 1 does not), kept up to date within a budget, and the
// scent trail the player leaves behind.
#pragma once

constexpr int SOUND_FLOW_BUDGET = 100;     // a rebuild's step value at the player
constexpr int SOUND_FLOW_ERASED = 255;     // a value being replaced
constexpr int SCENT_CLOCK_START = 200;
constexpr int SCENT_PATTERN_SIZE = 5;
constexpr int SCENT_NOT_STAMPED = 250;

// The stamp offsets around the player, row by row; SCENT_NOT_STAMPED leaves a grid alone.
extern const int scent_pattern[SCENT_PATTERN_SIZE][SCENT_PATTERN_SIZE];

// Brings flow map 0 or 1 up to date with the player's grid; rebuilds it when asked to or
// when an update would cost more than its budget.
void spread_sound_flow(bool force_rebuild, int map);

// Ages the scent clock and stamps the grids around the player.
void update_scent_map();
