// The global state of the data-file layer, declared in one place: the parse in
// progress, the folders under "lib" and the data tables. All of it is defined in
// data/data_state.cpp; data/data_files.cpp, data/data_folders.cpp and the parsers set it.
#pragma once

#include "core/types.h"
#include "data/data_files.h"
#include "data/data_records.h"

// --- the parse in progress (data/data_files.cpp, data/data_lines.cpp) ---
extern int data_file_line_number;    // line of the parse in progress; the line of its error
extern int data_file_error_record;   // index of the last record begun in it, -1 before the first
extern bool data_caches_stale;       // "limits" came from its text in this run, so every other
                                     // cache is rebuilt from its text too
extern bool data_limits_from_cache;  // "limits" came from its cache in this run

// --- folder paths (data/data_folders.cpp) ---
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

// --- the data tables (one row each in data/data_file_list_tables.cpp, which loads, points
//     and frees them; parsed by data/parse_*.cpp) ---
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
