// Cost of making one classic level, from the empty map to the player on it, at depths
// 1, 30 and 90, and of a level at depth 60 that holds a vault and a monster pit or nest,
// with the shipped data files (the converted runtime tree the build lays out, copied
// into a scratch lib tree) and the races as a new character finds them. Each iteration
// generates the next level of one seeded sequence; the median of the repetitions is the
// figure to read.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_game.h"
#include "core/core_state.h"
#include "data/data_state.h"
#include "player/player_state.h"
#include "world/generate.h"
#include "world/generate_classic.h"
#include "world/world_state.h"

namespace {

void BM_ClassicLevel(benchmark::State &state)
{
    if (!start_shipped_game_once("generate")) {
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
    if (!start_shipped_game_once("generate")) {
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
