// The folders of the "lib" tree: each a copy of the lib path with its sub-folder.
#include "data/data_folders.h"

#include <cstring>

#include "core/files.h"
#include "core/string_routines.h"
#include "data/data_state.h"

namespace {

struct folder_slot {
    char **path;
    const char *folder;      // under lib
    const char *subfolder;   // under that, or null
};

const folder_slot folder_slots[] = {
    {&bone_folder, "bone", nullptr},   {&data_folder, "data", "jp"}, {&edit_folder, "edit", "jp"},
    {&file_folder, "file", "jp"},      {&help_folder, "help", "jp"}, {&info_folder, "info", nullptr},
    {&pref_folder, "pref", nullptr},   {&user_folder, "user", nullptr}, {&apex_folder, "apex", nullptr},
    {&save_folder, "save", nullptr},   {&xtra_folder, "xtra", nullptr}, {&script_folder, "script", "jp"},
};
constexpr int FOLDER_COUNT = sizeof folder_slots / sizeof folder_slots[0];

}  // namespace

bool set_data_folders(const char *lib_path)
{
    char paths[FOLDER_COUNT][PATH_NAME_SIZE];
    std::size_t base = std::strlen(lib_path);
    for (int i = 0; i < FOLDER_COUNT; i++) {
        const folder_slot &slot = folder_slots[i];
        // The lib path ends in a separator, so the first folder is appended as it is.
        std::size_t need = base + std::strlen(slot.folder) + (slot.subfolder ? std::strlen(slot.subfolder) + 1 : 0);
        if (need >= PATH_NAME_SIZE) return false;
        std::strcpy(paths[i], lib_path);
        std::strcat(paths[i], slot.folder);
        if (slot.subfolder) {
            char separator[2] = {PATH_SEPARATOR, '\0'};
            std::strcat(paths[i], separator);
            std::strcat(paths[i], slot.subfolder);
        }
    }
    free_data_folders();
    lib_folder = duplicate_string(lib_path);
    for (int i = 0; i < FOLDER_COUNT; i++) *folder_slots[i].path = duplicate_string(paths[i]);
    return true;
}

void free_data_folders()
{
    release_string(lib_folder);
    lib_folder = nullptr;
    for (int i = 0; i < FOLDER_COUNT; i++) {
        release_string(*folder_slots[i].path);
        *folder_slots[i].path = nullptr;
    }
}
