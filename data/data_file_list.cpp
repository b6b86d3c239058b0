// Loading and freeing the data files by their rows of data_file_list.
#include "data/data_file_list.h"

#include <cstring>

#include "data/data_state.h"

const data_file_entry *find_data_file(const char *name)
{
    if (!name) return nullptr;
    for (const data_file_entry &file : data_file_list) {
        if (std::strcmp(file.name, name) == 0) return &file;
    }
    return nullptr;
}

int load_listed_data_file(const data_file_entry &file)
{
    if (file.header != &limits_header && !game_limits) return -1;
    init_data_file_header(file.header, file.count_records(), file.record_size);
    file.install_hooks(file.header);
    file.header->sized_by_limits = file.sized_by_limits;
    // Nothing read while the file loads may see the tables of an earlier load.
    file.point_tables();
    int result = load_data_file(file.name, file.header);
    file.point_tables();
    return result;
}

void drop_cached_limits()
{
    free_listed_data_files();
    drop_data_file_cache("limits");
}

int load_named_data_file(const char *name)
{
    const data_file_entry *file = find_data_file(name);
    return file ? load_listed_data_file(*file) : -1;
}

void free_listed_data_files()
{
    for (int i = DATA_FILE_COUNT - 1; i >= 0; i--) {
        free_data_file(data_file_list[i].header);
        data_file_list[i].point_tables();
    }
    // Where the freed limits came from must not judge the next load's errors.
    data_caches_stale = false;
    data_limits_from_cache = false;
}
