// Storage of the data-file layer's globals (data/data_state.h): the parse in progress,
// the folder paths and the data tables, all empty until the start-up fills them.
#include "data/data_state.h"

// --- data files ---
int data_file_line_number = 0;
// Parsers test this for a negative value before using it as an index into the table being read. A
// check of a loaded table also stores the index of the failing record here.
int data_file_error_record = -1;
bool data_caches_stale = false;
bool data_limits_from_cache = false;

// Nothing here supplies a fallback path, so code that builds a file name must run after
// set_data_folders.
char *lib_folder = nullptr;
char *bone_folder = nullptr;
char *data_folder = nullptr;
char *edit_folder = nullptr;
char *file_folder = nullptr;
char *help_folder = nullptr;
char *info_folder = nullptr;
char *pref_folder = nullptr;
char *user_folder = nullptr;
char *apex_folder = nullptr;
char *save_folder = nullptr;
char *xtra_folder = nullptr;
char *script_folder = nullptr;

// The headers have static storage and so start zeroed. has_base_kind in the artifact parser relies
// on this: a null object_header.info tells it that the object kinds are not loaded.
data_file_header limits_header;
limits_entry *game_limits = nullptr;
data_file_header terrain_header;
// This is a separate variable from the block pointer in its header, so replacing or freeing the
// header's block does not update it. Both must change together.
terrain_entry *terrain_info = nullptr;
char *terrain_names = nullptr;
char *terrain_texts = nullptr;
data_file_header object_header;
object_entry *object_info = nullptr;
char *object_names = nullptr;
char *object_texts = nullptr;
// There is no names pointer for this table because artifact names sit inside the records.
data_file_header artifact_header;
artifact_entry *artifact_info = nullptr;
char *artifact_texts = nullptr;
data_file_header ego_item_header;
ego_item_entry *ego_item_info = nullptr;
char *ego_item_names = nullptr;
char *ego_item_texts = nullptr;
data_file_header monster_header;
monster_entry *monster_info = nullptr;
char *monster_names = nullptr;
char *monster_texts = nullptr;
data_file_header vault_header;
vault_entry *vault_info = nullptr;
char *vault_names = nullptr;
char *vault_texts = nullptr;
data_file_header p_race_header;
p_race_entry *p_race_info = nullptr;
char *p_race_names = nullptr;
char *p_race_texts = nullptr;
data_file_header p_class_header;
p_class_entry *p_class_info = nullptr;
char *p_class_names = nullptr;
char *p_class_texts = nullptr;
data_file_header p_hist_header;
p_hist_entry *p_hist_info = nullptr;
char *p_hist_texts = nullptr;
data_file_header shop_own_header;
shop_own_entry *shop_own_info = nullptr;
char *shop_own_names = nullptr;
char *shop_own_texts = nullptr;
data_file_header cost_adj_header;
// A flat matrix: with 10 player races, owner race 2 and player race 3 read byte 2 x 10 + 3 = 23.
byte *cost_adj_info = nullptr;
char *cost_adj_names = nullptr;
char *cost_adj_texts = nullptr;
data_file_header quest_header;
quest_entry *quest_info = nullptr;
char *quest_names = nullptr;
data_file_header names_header;
name_trigram_table *name_trigrams = nullptr;
data_file_header flavor_header;
flavor_entry *flavor_info = nullptr;
char *flavor_names = nullptr;
char *flavor_texts = nullptr;
