// The folders of the Windows program: the module's own path, the settings file beside
// it, the lib tree with every folder the game needs, and the file and folder tests.
#include "frontend/win/win_paths.h"

#include <windows.h>

#include <cstring>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "core/string_routines.h"
#include "frontend/win/win_state.h"
#include "frontend/win/win_text.h"
#include "data/data_folders.h"
#include "data/data_state.h"
#include "world/world_state.h"

namespace {

// Where the last character of the path starts; a '\' that ends a pair is no separator.
const char *last_character(const char *path)
{
    const char *last = nullptr;
    for (const char *p = path; *p; p += sjis_char_length(p)) last = p;
    return last;
}

// The folder part of the path, ending in its last separator; empty when it has none.
void take_folder_part(const char *path, char *folder, std::size_t size)
{
    const char *after = path;
    for (const char *p = path; *p; p += sjis_char_length(p)) {
        if (*p == '\\' || *p == '/') after = p + 1;
    }
    const std::size_t length = static_cast<std::size_t>(after - path);
    if (length >= size) {
        folder[0] = '\0';
        return;
    }
    std::memcpy(folder, path, length);
    folder[length] = '\0';
}

void require_sub_folder(const char *folder, const char *name, char *path, std::size_t size, bool required)
{
    if (join_path(path, size, folder, name) != 0) require_folder(folder);
    if (required) require_folder(path);
}

}  // namespace

void set_up_paths()
{
    const DWORD length = GetModuleFileNameA(nullptr, program_path, sizeof program_path);
    // A name cut to fit the buffer is no path to go on with, nor is one too short
    // to carry an extension.
    if (length == 0 || length >= sizeof program_path) {
        program_path[0] = '\0';
        show_system_error();
        terminate_program("+1");
    }
    program_path[length] = '\0';
    service_hooks.program_name = program_path;
    if (length < 5) terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", program_path));

    copy_string_bounded(settings_file_path, program_path, sizeof settings_file_path);
    std::memcpy(settings_file_path + length - 4, ".INI", 5);

    char lib[PATH_NAME_SIZE];
    take_folder_part(program_path, lib, sizeof lib);
    if (append_string_bounded(lib, "lib\\", sizeof lib) >= sizeof lib) {
        terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", program_path));
    }
    require_folder(lib);
    if (!set_data_folders(lib)) terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", lib));

    const char *folders[] = {apex_folder, bone_folder, data_folder, edit_folder, file_folder, help_folder,
                             info_folder, pref_folder, save_folder, user_folder, xtra_folder};
    for (const char *folder : folders) require_folder(folder);

    char news[PATH_NAME_SIZE];
    require_sub_folder(file_folder, "news.txt", news, sizeof news, false);
    require_file(news);

    require_sub_folder(xtra_folder, "graf", graf_folder, sizeof graf_folder, true);
    require_sub_folder(xtra_folder, "sound", sound_folder, sizeof sound_folder, true);
    require_sub_folder(xtra_folder, "help", winhelp_folder, sizeof winhelp_folder, false);
}

bool test_file_exists(const char *path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool test_folder_exists(const char *path)
{
    char folder[PATH_NAME_SIZE];
    if (copy_string_bounded(folder, path, sizeof folder) >= sizeof folder) return false;
    const char *last = last_character(folder);
    if (last && *last == '\\' && last > folder) folder[last - folder] = '\0';
    const DWORD attributes = GetFileAttributesA(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void require_file(const char *path)
{
    if (!test_file_exists(path)) terminate_program(format_to_scratch("必要なファイル[%s]が見あたりません。", path));
}

void require_folder(const char *path)
{
    if (!test_folder_exists(path)) terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", path));
}

