// The game started over a copy of the shipped texts, for the benchmarks that need its
// data files: the converted runtime tree the build lays out is copied into a scratch
// lib tree once per benchmark program, and the races are as a new character finds them.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_folders.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "game/startup.h"

// A fresh scratch lib tree holding a copy of the shipped data files, a news file and the
// empty folders the game writes to; its path, ending in a separator. name tells the
// scratch trees of the benchmark programs apart.
inline std::string lay_out_bench_lib_tree(const char *name)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tarnwelkin-" + std::string(name) + "-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char *folder : {"data/jp", "file/jp", "apex", "pref", "user", "edit", "save", "bone"}) fs::create_directories(root / folder);
    fs::copy(fs::path(BENCH_RUNTIME_LIB_DIR) / "edit" / "jp", root / "edit" / "jp", fs::copy_options::recursive);
    std::ofstream(root / "file" / "jp" / "news.txt") << "news\n";
    return root.string() + static_cast<char>(fs::path::preferred_separator);
}

// Starts the game once; false when the shipped data files do not start one.
inline bool start_shipped_game_once(const char *name)
{
    static bool started = false;
    static bool ok = false;
    if (started) return ok;
    started = true;
    static scoped_headless_terminal screen{80, 24};
    screen->log_calls = false;
    const std::string lib = lay_out_bench_lib_tree(name);
    ok = set_data_folders(lib.c_str()) && init_game_data() == 0;
    // A hundred of each race may live, one of a unique.
    for (int race = 0; ok && race < game_limits->monster_count; race++) {
        monster_info[race].max_alive = (monster_info[race].flags[0] & RF1_UNIQUE) ? 1 : 100;
    }
    return ok;
}
