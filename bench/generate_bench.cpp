// Cost of making one classic level, from the empty map to the player on it, at depths
// 1, 30 and 90, and of a level at depth 60 that holds a vault and a monster pit or nest,
// with the shipped data files (the converted runtime tree the build lays out, copied
// into a scratch lib tree) and the races as a new character finds them. Each iteration
// generates the next level of one seeded sequence; the median of the repetitions is the
// figure to read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <vector>

#include "core/core_state.h"
#include "data/data_folders.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "game/startup.h"
#include "player/player_state.h"
#include "world/generate.h"
#include "world/generate_classic.h"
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
    // As a new character finds the races: a hundred of each may live, one of a unique.
    for (int race = 0; ok && race < game_limits->monster_count; race++) {
        monster_info[race].max_alive = (monster_info[race].flags[0] & RF1_UNIQUE) ? 1 : 100;
    }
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

void generate_from_seed(std::uint32_t value, int depth)
{
    random_state.quick_mode = 0;
    random_state.random_index = 0;
    seed_random_state(value);
    player->dungeon_level = static_cast<std::int16_t>(depth);
    player->deepest_level = player->dungeon_level;
    generate_new_level();
}

bool has_vault_and_monster_room()
{
    bool vault = false, monster_room = false;
    for (int i = 0; i < level_builder.centre_count; i++) {
        const int type = level_builder.centre_type[i];
        vault |= type == ROOM_LESSER_VAULT || type == ROOM_GREATER_VAULT;
        monster_room |= type == ROOM_MONSTER_PIT || type == ROOM_MONSTER_NEST;
    }
    return vault && monster_room;
}

void BM_LevelWithVaultsAndNests(benchmark::State &state)
{
    if (!start_game_once()) {
        state.SkipWithError("the shipped data files do not start a game");
        return;
    }
    constexpr int DEPTH = 60;
    exploration_counter = 0;
    // The first seeds whose level at the depth has both, found once.
    static std::vector<std::uint32_t> seeds;
    for (std::uint32_t value = 1; seeds.size() < 16 && value < 5000; value++) {
        generate_from_seed(value, DEPTH);
        if (has_vault_and_monster_room()) seeds.push_back(value);
    }
    if (seeds.empty()) {
        state.SkipWithError("no level with a vault and a monster room");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        generate_from_seed(seeds[next++ % seeds.size()], DEPTH);
        benchmark::DoNotOptimize(level_rating);
    }
}
BENCHMARK(BM_LevelWithVaultsAndNests)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
