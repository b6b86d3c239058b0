// A whole game played inside a test program as the terminal program plays it: a
// scratch copy of the built lib tree, an 80x24 headless main terminal whose key waits
// take every key from a key source, a clock that stands still, the start-up sequence,
// play_game and the clean-up. The play soak and the won game drive the game through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "frontend/headless/headless_term.h"
#include "player/player_record.h"

namespace play_session {

// Gives the next key event (its bytes arrive at once) whenever the game waits for a key
// and none is queued; an empty event ends the game there (key_script_exhausted).
using key_source = std::function<std::string()>;

// A copy of the built lib tree (the CP932 tree the build lays out) in a new folder of the
// temporary folder, with empty save, bone and user folders and an empty score file.
std::filesystem::path make_scratch_lib(const std::string &name);
void remove_scratch_lib(const std::filesystem::path &lib);
// The text (plain ASCII preference lines) becomes "user.prf" of the tree's user folder.
void write_user_pref_file(const std::filesystem::path &lib, const std::string &text);

// One run of the program: made before start-up, ended by the destructor (the clean-up,
// as the program's exit runs it). The settings the run's character chose (name,
// options, windows) go back to what they were before it, as a new process would have
// them, so the tests that run after it in the same program start as they would alone.
class game_program {
public:
    // The clock reads clock_seconds for the whole run: a new game's random generator is
    // seeded from it, and savefiles, scores and notes are dated by it.
    game_program(const std::filesystem::path &lib, std::int64_t clock_seconds);
    ~game_program();
    game_program(const game_program &) = delete;
    game_program &operator=(const game_program &) = delete;

    // The start-up sequence over the lib tree. False (with the quit text in *problem)
    // when it ended the program.
    bool start(std::string *problem = nullptr);
    // play_game: a new character, or the one of `savefile` (a path) when it is not
    // empty. Each key comes from the source. Returns as play_game does; the quit
    // routine's exception and key_script_exhausted pass through.
    void play(const std::string &savefile, const key_source &keys);

    headless_terminal *screen() const { return terminal_; }

private:
    std::filesystem::path lib_;
    headless_terminal *terminal_ = nullptr;
    bool started_ = false;
    player_settings_record settings_before_;
    const char *system_name_before_;
};

// The savefile the game plays now (after birth, the one derived from the name).
std::string current_savefile_path();

}  // namespace play_session
