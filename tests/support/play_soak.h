// The play soak: games played from a seed by the key script generator over a scratch
// lib tree, each session of play a program run of its own (a child process, so that it
// starts as fresh as the program does and a crash or a hang cannot take the test with
// it). A watchdog ends a session whose game asks for no key for too long and reports
// its seed and its last keys; after each session a checking run loads the savefile and
// saves it again, and the two files must be the same. POSIX only: elsewhere run_soak
// reports that it cannot run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "support/play_script_generator.h"

namespace play_soak {

struct soak_plan {
    std::uint32_t seed = 0;
    int sessions = 4;               // program runs of play, each ended by ^X or a death
    generator_settings play;        // how the generator plays: class, session length, depth
    std::string user_prefs;         // the lines of the tree's "user.prf"
    int watchdog_seconds = 120;     // no key asked for this long: a turn never returned
    // Runs in each session's program before play (a test seam: the watchdog's own test
    // makes a command hang with it).
    std::function<void()> prepare_session;
};

struct soak_result {
    std::string failure;            // "" when every session and check ran clean
    int sessions = 0, characters = 0, deaths = 0, checkpoints = 0;
    int deepest_level = 0, highest_character_level = 0;
    long game_turns = 0;
    generator_counts counts;
    std::string summary() const;    // one line, for the test log
};

// Plays the plan over the lib tree (which keeps its bones and scores from seed to seed).
soak_result run_soak(const soak_plan &plan, const std::filesystem::path &lib);

// Where two savefiles first differ once decoded (the save count of the second taken one
// lower), in words; "" when they are the same.
std::string describe_savefile_difference(const std::string &first, const std::string &second);

}  // namespace play_soak
