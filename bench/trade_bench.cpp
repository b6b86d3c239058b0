// Cost of the town's trade work with the shipped data files: rebuilding the whole set of
// random artifacts from a seed (a new game with random artifacts does it once), and
// one turnover of a store's stock. The median of the repetitions is the figure to read.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_game.h"
#include "core/core_state.h"
#include "data/data_state.h"
#include "objects/random_artifacts.h"
#include "objects/stores.h"
#include "player/player_state.h"
#include "world/world_state.h"

namespace {

void BM_RandomArtifactSet(benchmark::State &state)
{
    if (!start_shipped_game_once("trade")) {
        state.SkipWithError("the shipped data files do not start a game");
        return;
    }
    std::uint32_t seed = 1;
    for (auto _ : state) {
        generate_random_artifacts(seed++, true);
        benchmark::DoNotOptimize(artifact_info[game_limits->first_normal_artifact].cost);
    }
}
BENCHMARK(BM_RandomArtifactSet)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One turnover of the general store (0) or the black market (6), each stocked by ten
// turnovers first as a new character's are.
void BM_StoreTurnover(benchmark::State &state)
{
    if (!start_shipped_game_once("trade")) {
        state.SkipWithError("the shipped data files do not start a game");
        return;
    }
    random_state.quick_mode = 0;
    seed_random_state(20240601u);
    player->level = 20;
    const int store = static_cast<int>(state.range(0));
    reset_store(store);
    for (int i = 0; i < 10; i++) turn_over_store(store);
    for (auto _ : state) {
        turn_over_store(store);
        benchmark::DoNotOptimize(get_store(store)->stock_count);
    }
}
BENCHMARK(BM_StoreTurnover)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
