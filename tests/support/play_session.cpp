// The whole-game harness: the scratch lib tree, the headless main terminal whose key
// waits ask the key source, the standing clock, and the program's start, play and end
// as frontend/term/term_main.cpp runs them.
#include "support/play_session.h"

#include <unistd.h>

#include <fstream>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/string_routines.h"
#include "data/data_folders.h"
#include "game/game_runner.h"
#include "game/startup.h"
#include "player/player_state.h"
#include "records/pref_conditions.h"
#include "support/test_hooks.h"
#include "world/world_state.h"

namespace play_session {

namespace fs = std::filesystem;

namespace {

// The one program run in progress: the clock and the hooks have no room for a pointer.
std::int64_t standing_clock;
const key_source *current_keys;
int (*headless_action_hook)(int, int);

std::int64_t read_standing_clock() { return standing_clock; }

// A wait for a key with nothing queued asks the key source first.
int asking_action(int code, int value)
{
    headless_terminal *h = active_headless_terminal();
    if (code == action_wait_event && value && h && h->key_script.empty() && current_keys && *current_keys) {
        const std::string event = (*current_keys)();
        if (!event.empty()) push_script_event(h, event);
    }
    return headless_action_hook(code, value);
}

}  // namespace

fs::path make_scratch_lib(const std::string &name)
{
    static int serial = 0;
    const fs::path lib = fs::temp_directory_path() /
                         ("tarnwelkin-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(lib);
    fs::copy(fs::path(TEST_RUNTIME_LIB_DIR), lib, fs::copy_options::recursive);
    for (const char *folder : {"save", "bone", "user"}) {
        fs::remove_all(lib / folder);
        fs::create_directories(lib / folder);
    }
    fs::remove(lib / "apex" / "scores.raw");
    return lib;
}

void remove_scratch_lib(const fs::path &lib)
{
    std::error_code ec;
    fs::remove_all(lib, ec);
}

void write_user_pref_file(const fs::path &lib, const std::string &text)
{
    std::ofstream out(lib / "user" / "user.prf", std::ios::binary | std::ios::trunc);
    out << text;
}

game_program::game_program(const fs::path &lib, std::int64_t clock_seconds)
    : lib_(lib), settings_before_(player_settings), system_name_before_(system_name)
{
    standing_clock = clock_seconds;
    service_hooks.clock_hook = read_standing_clock;
    service_hooks.program_name = "tarnwelkin";
    // The Windows front end's name, as the terminal program gives it.
    system_name = "win";
    terminal_ = make_headless_terminal(80, 24);
    terminal_->log_calls = false;
    headless_action_hook = terminal_->term.hooks.hook_action;
    terminal_->term.hooks.hook_action = asking_action;
    set_main_key_terminal(&terminal_->term);
    window_terminals[0] = &terminal_->term;
}

game_program::~game_program()
{
    if (started_) cleanup_game_data();
    current_keys = nullptr;
    window_terminals[0] = nullptr;
    set_main_key_terminal(nullptr);
    free_headless_terminal(terminal_);
    service_hooks.clock_hook = nullptr;
    player_settings = settings_before_;
    system_name = system_name_before_;
    savefile_path[0] = '\0';
}

bool game_program::start(std::string *problem)
{
    std::string folder = lib_.string() + static_cast<char>(fs::path::preferred_separator);
    if (!set_data_folders(folder.c_str())) {
        if (problem) *problem = "the lib tree " + folder + " is not usable";
        return false;
    }
    started_ = true;
    try {
        init_game_data();
    } catch (const quit_called &quit) {
        if (problem) *problem = quit.what();
        return false;
    }
    return true;
}

void game_program::play(const std::string &savefile, const key_source &keys)
{
    current_keys = &keys;
    copy_string_bounded(savefile_path, savefile.c_str(), sizeof savefile_path);
    if (savefile.empty()) empty_key_ring();
    refresh_terminal();
    struct forget_keys {
        ~forget_keys() { current_keys = nullptr; }
    } forget;
    play_game(savefile.empty());
}

std::string current_savefile_path() { return savefile_path; }

}  // namespace play_session
