// The list of the game's data files: one row per file, in the order the start-up loads
// them, with what the loader, the clean-up and the fuzz targets need of each. A new data
// file is its parser unit and one row of data/data_file_list_tables.cpp.
#pragma once

#include "data/data_files.h"

struct data_file_entry {
    const char *name;             // "terrain": the text edit/terrain.txt, the cache data/terrain.raw
    data_file_header *header;
    int record_size;              // bytes of one record, in memory and in the cache
    int (*count_records)();       // how many records "limits" gives the file; 1 for "limits" itself
    void (*install_hooks)(data_file_header *head);   // its line parser, record codec and checks
    // Points the file's table pointers (terrain_info, terrain_names ...) at the blocks of
    // its header: null ones while it loads and after it is freed.
    void (*point_tables)();
    const char *startup_note;     // the start-up's progress note while it loads
    const char *startup_failure;  // the start-up's ending when it cannot be loaded
    // Its record count or its blocks come from "limits": a text that does not fit them
    // may mean that the cache of "limits" is wrong rather than the text.
    bool sized_by_limits;
    // Read after the preference file, with the random-artifact tables it feeds, rather
    // than with the other data files.
    bool read_with_random_artifacts;
};

constexpr int DATA_FILE_COUNT = 15;
extern const data_file_entry data_file_list[DATA_FILE_COUNT];

// The row of the named file, or null.
const data_file_entry *find_data_file(const char *name);

// Loads the file into its header and table pointers (load_data_file: from its cache, or
// parsed and cached). 0; -1, with nothing loaded, for a file sized by "limits" before
// "limits" is loaded; DATA_LOAD_LIMITS_DOUBTED, with nothing loaded, when its text does
// not fit limits taken from their cache.
int load_listed_data_file(const data_file_entry &file);

// Frees every data file and removes the cache of "limits": the next loads start again
// from the text of "limits", and every other cache is rebuilt from its text.
void drop_cached_limits();
// The same for the named file; -1 for a name not in the list.
int load_named_data_file(const char *name);

// Frees every data file, the last loaded first, and nulls the table pointers. A file
// never loaded is passed over. The next loads start as the first of a run, whether
// "limits" came from its text or its cache before.
void free_listed_data_files();
