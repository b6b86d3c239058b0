// Cost of making one classic level, from the empty map to the player on it, at depths
// 1, 30 and 90, with the shipped data files (the converted runtime tree the build lays
// out, copied into a scratch lib tree). Each iteration generates the next level of one
// seeded sequence; the median of the repetitions is the figure to read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/core_state.h"
#include "data/data_folders.h"
#include "frontend/headless/headless_term.h"
#include "game/startup.h"
#include "player/player_state.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;

// Starts the game over a copy of the shipped texts, once for every benchmark.
bool start_game_once()
{
    static bool started = false;
    static bool ok = false;
    if (started) return ok;
    started = true;
    static scoped_headless_terminal screen{80, 24};
    screen->log_calls = false;
    const fs::path root = fs::temp_directory_path() / ("tarnwelkin-generate-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char *folder : {"data/jp", "file/jp", "apex", "pref", "user", "edit"}) fs::create_directories(root / folder);
    fs::copy(fs::path(BENCH_RUNTIME_LIB_DIR) / "edit" / "jp", root / "edit" / "jp", fs::copy_options::recursive);
    std::ofstream(root / "file" / "jp" / "news.txt") << "news\n";
    const std::string lib = root.string() + static_cast<char>(fs::path::preferred_separator);
    ok = set_data_folders(lib.c_str()) && init_game_data() == 0;
    return ok;
}

void BM_ClassicLevel(benchmark::State &state)
{
    if (!start_game_once()) {
        state.SkipWithError("the shipped data files do not start a game");
        return;
    }
    random_state.quick_mode = 0;
    seed_random_state(20240601u + static_cast<std::uint32_t>(state.range(0)));
    exploration_counter = 0;
    for (auto _ : state) {
        player->dungeon_level = static_cast<std::int16_t>(state.range(0));
        player->deepest_level = player->dungeon_level;
        generate_new_level();
        benchmark::DoNotOptimize(level_rating);
    }
}
BENCHMARK(BM_ClassicLevel)->Arg(1)->Arg(30)->Arg(90)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
