// The program on a Linux terminal: `tarnwelkin [savefile]`. Finds and checks the lib
// tree, takes over the warning and quit exits, opens the screen and the main terminal,
// runs the start-up sequence, then plays the named savefile or a new game.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "core/string_routines.h"
#include "data/data_folders.h"
#include "data/data_state.h"
#include "frontend/term/term_hooks.h"
#include "frontend/term/term_text.h"
#include "game/game_runner.h"
#include "game/startup.h"
#include "records/pref_conditions.h"
#include "world/world_state.h"

namespace {

// Where the lib tree is when it is not beside the program.
constexpr const char *LIB_ENVIRONMENT_VARIABLE = "TARNWELKIN_LIB";

const char *program_name = "tarnwelkin";
bool game_data_started;   // the start-up sequence has begun: clean-up is needed

void write_to_error_stream(const char *text)
{
    std::fprintf(stderr, "%s: %s\n", program_name, convert_cp932_text_to_utf8(text).c_str());
}

void show_warning_text(const char *text)
{
    if (!text) return;
    if (curses_screen_started()) show_screen_warning(text);
    else write_to_error_stream(text);
}

// Every ending of the program: the terminal is given back first, so that the message
// stands on a normal screen. A text means failure (exit 1, or the number of a "-n"
// text); none means a normal ending.
[[noreturn]] void quit_and_clean_up(const char *text)
{
    int code = 0;
    if (text) code = (text[0] == '-' || text[0] == '+') ? exit_code_of(text) : 1;

    // A failure during the clean-up below comes back here: then only exit.
    static bool quitting;
    if (quitting) std::exit(code ? code : 1);
    quitting = true;

    stop_curses_screen();
    if (text && text[0] && text[0] != '-' && text[0] != '+') write_to_error_stream(text);
    close_main_terminal();
    if (game_data_started) cleanup_game_data();
    std::exit(code);
}

bool test_file_exists(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

bool test_folder_exists(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

void require_file(const char *path)
{
    if (!test_file_exists(path)) terminate_program(format_to_scratch("必要なファイル[%s]が見あたりません。", path));
}

void require_folder(const char *path)
{
    if (!test_folder_exists(path)) {
        terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", path));
    }
}

// The folder the program lies in, ending in a separator.
std::string find_program_folder(const char *argv0)
{
    char path[PATH_NAME_SIZE];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string program;
    if (length > 0) program.assign(path, static_cast<std::size_t>(length));
    else program = argv0 ? argv0 : "";
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string("./") : program.substr(0, slash + 1);
}

// The lib tree: TARNWELKIN_LIB when set, else "lib" beside the program.
std::string find_lib_path(const char *argv0)
{
    const char *chosen = std::getenv(LIB_ENVIRONMENT_VARIABLE);
    std::string lib = chosen && chosen[0] ? std::string(chosen) : find_program_folder(argv0) + "lib";
    if (lib.back() != '/') lib += '/';
    return lib;
}

void require_sub_folder(const char *folder, const char *name)
{
    char path[PATH_NAME_SIZE];
    if (join_path(path, sizeof path, folder, name) != 0) require_folder(folder);
    require_folder(path);
}

// The folders and files without which the game cannot start.
void set_up_paths(const char *argv0)
{
    const std::string lib = find_lib_path(argv0);
    require_folder(lib.c_str());
    if (lib.size() >= PATH_NAME_SIZE || !set_data_folders(lib.c_str())) {
        terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", lib.c_str()));
    }

    const char *folders[] = {apex_folder, bone_folder, data_folder, edit_folder, file_folder, help_folder,
                             info_folder, pref_folder, save_folder, user_folder, xtra_folder};
    for (const char *folder : folders) require_folder(folder);

    char news[PATH_NAME_SIZE];
    if (join_path(news, sizeof news, file_folder, "news.txt") != 0) require_folder(file_folder);
    require_file(news);

    require_sub_folder(xtra_folder, "graf");
    require_sub_folder(xtra_folder, "sound");
}

void show_usage()
{
    std::printf("%s", convert_cp932_text_to_utf8("使い方: tarnwelkin [セーブファイル]\n"
                                                 "セーブファイルを指定しないと新しいキャラクターで始めます。\n")
                          .c_str());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 0 && argv[0]) {
        const char *slash = std::strrchr(argv[0], '/');
        program_name = slash ? slash + 1 : argv[0];
    }
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        show_usage();
        return 0;
    }
    if (argc > 2) {
        show_usage();
        return 2;
    }

    service_hooks.program_name = program_name;
    service_hooks.warning_hook = show_warning_text;
    service_hooks.quit_hook = quit_and_clean_up;
    service_hooks.core_hook = quit_and_clean_up;
    // The Windows front end's name, so that the same preference files serve both.
    system_name = "win";

    set_up_paths(argc > 0 ? argv[0] : nullptr);

    if (const char *problem = start_curses_screen()) terminate_program(problem);
    open_main_terminal();

    game_data_started = true;
    init_game_data();

    const bool new_game = argc < 2;
    if (!new_game) {
        // A name cut to fit could open some other file: one too long counts as missing.
        if (std::strlen(argv[1]) >= sizeof savefile_path) {
            terminate_program(format_to_scratch("必要なファイル[%s]が見あたりません。", argv[1]));
        }
        copy_string_bounded(savefile_path, argv[1], sizeof savefile_path);
        require_file(savefile_path);
    } else {
        empty_key_ring();
    }
    mark_game_started();
    refresh_terminal();
    play_game(new_game);
    terminate_program(nullptr);
}
