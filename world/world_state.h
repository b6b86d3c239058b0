// The global state of the game world and the turn loop, declared in one place. Each
// variable is defined in the unit that owns it; every other unit reads it through here.
#pragma once

// --- game runner (game/game_runner.cpp, world/energy_tables.cpp) ---
#include <cstdint>
#include "core/types.h"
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

// --- data files (data/data_files.cpp, data/data_folders.cpp, data/parse_*.cpp;
//     defined in world/world_state.cpp) ---
#include "data/data_files.h"
#include "data/data_records.h"
extern int data_file_line_number;    // line of the parse in progress; the line of its error
extern int data_file_error_record;   // index of the last record begun in it, -1 before the first
extern bool data_caches_stale;       // "limits" came from its text in this run, so every other
                                     // cache is rebuilt from its text too

// The folders under "lib", each ending without a separator; null until set_data_folders.
extern char *lib_folder;      // "lib" itself, ending in a separator
extern char *bone_folder;     // bones files
extern char *data_folder;     // "data\jp": the cache files
extern char *edit_folder;     // "edit\jp": the data files
extern char *file_folder;     // "file\jp": news and death texts
extern char *help_folder;     // "help\jp"
extern char *info_folder;     // spoiler texts for the help viewer
extern char *pref_folder;     // standard preference files
extern char *user_folder;     // the player's own files
extern char *apex_folder;     // the score file
extern char *save_folder;     // savefiles
extern char *xtra_folder;     // bitmaps, sounds, system help
extern char *script_folder;   // "script\jp"

// The data tables. Each header owns its blocks; the pointers beside it are how the rest
// of the game reads the table (null until it is loaded). Blocks absent from a file are
// empty strings, so offset 0 always reads as "".
extern data_file_header limits_header;
extern limits_entry *game_limits;   // the one record of "limits": the size of every table
extern data_file_header terrain_header;
extern terrain_entry *terrain_info;   // game_limits->terrain_count records
extern char *terrain_names;
extern char *terrain_texts;
extern data_file_header object_header;
extern object_entry *object_info;
extern char *object_names;
extern char *object_texts;
extern data_file_header artifact_header;
extern artifact_entry *artifact_info;
extern char *artifact_texts;
extern data_file_header ego_item_header;
extern ego_item_entry *ego_item_info;
extern char *ego_item_names;
extern char *ego_item_texts;
extern data_file_header monster_header;
extern monster_entry *monster_info;
extern char *monster_names;
extern char *monster_texts;
extern data_file_header vault_header;
extern vault_entry *vault_info;
extern char *vault_names;
extern char *vault_texts;     // the pictures
extern data_file_header p_race_header;
extern p_race_entry *p_race_info;
extern char *p_race_names;
extern char *p_race_texts;
extern data_file_header p_class_header;
extern p_class_entry *p_class_info;
extern char *p_class_names;
extern char *p_class_texts;   // the titles
extern data_file_header p_hist_header;
extern p_hist_entry *p_hist_info;
extern char *p_hist_texts;
extern data_file_header shop_own_header;
extern shop_own_entry *shop_own_info;   // store x owners_per_store + owner
extern char *shop_own_names;
extern char *shop_own_texts;
extern data_file_header cost_adj_header;
extern byte *cost_adj_info;   // [owner race x p_race_count + player race]: price percent
extern char *cost_adj_names;
extern char *cost_adj_texts;
extern data_file_header quest_header;
extern quest_entry *quest_info;   // slot 0 is the guild quest at run time
extern char *quest_names;
extern data_file_header names_header;
extern name_trigram_table *name_trigrams;   // letter trigrams of the word list "names"
extern data_file_header flavor_header;
extern flavor_entry *flavor_info;
extern char *flavor_names;
extern char *flavor_texts;

// --- level map, map display, view and sound flow (world/level_map.cpp, world/map_display.cpp,
//     world/view.cpp) ---
#include "world/level_map.h"
#include "world/view.h"
extern level_map_record level_map;             // the current level, grid by grid
extern temp_grid_list_record temp_grid_list;   // the shared list of marked grids
extern view_table_entry view_table[VIEW_TABLE_ROWS];   // built once by build_view_tables
extern std::int32_t view_slopes[VIEW_SLOPE_COUNT];     // the slopes of the table, ascending
// Set once a level has been generated (owned by the game runner).
extern bool level_exists;
// The display mode the front end has put in force (0 text, 1 8x8, 2 16x16, 3 32x32
// tiles), the one asked for, and two-cell map grids. Set by the front end; defined in
// world/map_display.cpp, all 0 (text, one cell) until a front end sets them.
extern int graphics_mode;
extern byte graphics_mode_requested;
extern byte big_tile_mode;
