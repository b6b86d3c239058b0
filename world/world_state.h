// The global state of the game world and the turn loop, declared in one place. Each
// variable is defined in the unit that owns it; every other unit reads it through here.
#pragma once

#include <cstdint>

#include "core/types.h"

// --- game runner (defined in world/world_state.cpp, set by game/game_runner.cpp;
//     the energy table in world/energy_tables.cpp) ---
// Set once the runner has finished setting up the character; until then messages are
// shown but never logged.
extern bool character_exists;
extern std::int32_t game_turn;              // game turns since the character was made; a new one starts at 1
extern bool character_loaded;               // the savefile held a living (or revived) character
extern std::uint16_t silent_update_count;   // above 0: bonus, mana and spell recomputations print nothing
// The three seeds of a game, each below 0x10000000, drawn for a new character and kept
// in the savefile: flavours, the town's layout and the random artifacts are made from them.
extern std::uint32_t flavour_seed;
extern std::uint32_t town_seed;
extern std::uint32_t random_artifact_seed;
extern std::int16_t object_level;           // depth objects are made for; the current depth when a level starts
extern std::int16_t monster_level;          // depth monsters are chosen for; likewise
extern std::int16_t player_noise;           // 0..10000; world upkeep lowers it every game turn
extern std::int16_t pending_noise;          // noise the current action added, folded in after the player's turn
extern byte exploration_counter;            // 0..100: feeling squares walked over raise it
constexpr int GREATER_VAULT_NAME_SIZE = 80;
// The greater vault of the current level, for the journal; empty once entered or left.
extern char greater_vault_name[GREATER_VAULT_NAME_SIZE];
extern bool monster_shimmer_pending;        // some monster on the level shimmers: redraw them after each action
extern bool monster_mark_repair_pending;    // detection marks are to be re-examined after the player's action
extern bool monster_show_repair_pending;    // the detected-this-turn marks are to be cleared after the player's turn
// The settings file's start flags (set by the front end before the game starts; 0 until
// then): offer wizard mode at once, force the standard or the rogue-like keyset.
extern byte start_wizard;
extern byte force_standard_keyset;
extern byte force_roguelike_keyset;
// The savefile the command line or the Open dialog chose (set by the front end); empty
// when none was, and the game then names it after the character.
constexpr int SAVEFILE_PATH_SIZE = 1024;
extern char savefile_path[SAVEFILE_PATH_SIZE];
// Energy a creature gains per game turn, indexed by speed 0..199 (110 normal gains 10).
constexpr int ENERGY_TABLE_SIZE = 200;
extern const byte energy_by_speed_table[ENERGY_TABLE_SIZE];
// The energy a creature of that speed gains per game turn. Speeds outside 0..199 count
// as the nearest end of the table.
int energy_for_speed(int speed);

// --- level map, map display, view and sound flow (world/level_map.cpp, world/map_display.cpp,
//     world/view.cpp) ---
#include "world/level_map.h"
#include "world/view.h"
extern level_map_record level_map;             // the current level, grid by grid
extern temp_grid_list_record temp_grid_list;   // the shared list of marked grids
extern view_table_entry view_table[VIEW_TABLE_ROWS];   // built once by build_view_tables
extern std::int32_t view_slopes[VIEW_SLOPE_COUNT];     // the slopes of the table, ascending
// Set once a level has been generated (by the game runner; stored in world/world_state.cpp).
extern bool level_exists;
// The display mode the front end has put in force (0 text, 1 8x8, 2 16x16, 3 32x32
// tiles), the one asked for, and two-cell map grids. Set by the front end; defined in
// world/map_display.cpp, all 0 (text, one cell) until a front end sets them.
extern int graphics_mode;
extern byte graphics_mode_requested;
extern byte big_tile_mode;
