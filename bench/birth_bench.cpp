// Cost of making a character: one full set of birth rolls (statistics, hit points,
// history, age and body, gold), and the automatic roller's work of rolling until every
// statistic reaches a minimum, over the shipped races, classes and histories. Screens
// are left out: they wait for keys.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "core/random.h"
#include "data/data_file_list.h"
#include "data/data_folders.h"
#include "data/parse_limits.h"
#include "data/parse_race_class_history.h"
#include "game/cleanup.h"
#include "player/birth.h"
#include "player/player_state.h"

namespace {

// Loads limits, histories, races and classes from a scratch copy of the shipped tree.
bool load_birth_tables()
{
    static const std::string lib = lay_out_bench_lib_tree("birth");
    set_data_folders(lib.c_str());
    return load_named_data_file("limits") == 0 && load_named_data_file("p_hist") == 0 && load_named_data_file("p_race") == 0 && load_named_data_file("p_class") == 0;
}

void BM_BirthRolls(benchmark::State &state)
{
    if (!load_birth_tables()) return state.SkipWithError("the shipped player tables do not load");
    seed_random_state(42);
    player->race_index = 0;
    player->class_index = 0;
    for (auto _ : state) {
        roll_birth_stats();
        roll_hit_points();
        roll_background_history();
        roll_age_height_weight();
        roll_starting_gold();
    }
    cleanup_game_data();
}

// Rolls until every statistic is at least the minimum: the work
// the automatic roller does for a demanding player, per character made.
void BM_AutoRollerToMinimums(benchmark::State &state)
{
    if (!load_birth_tables()) return state.SkipWithError("the shipped player tables do not load");
    seed_random_state(7);
    player->race_index = 2;
    player->class_index = 0;
    const int minimum = static_cast<int>(state.range(0));
    long rolls = 0;
    for (auto _ : state) {
        for (;;) {
            roll_birth_stats();
            rolls++;
            bool all = true;
            for (int s = 0; s < STAT_COUNT; s++) all = all && birth_rolled_stats[s] >= minimum;
            if (all) break;
        }
    }
    state.counters["rolls_per_character"] = benchmark::Counter(static_cast<double>(rolls) / state.iterations());
    cleanup_game_data();
}

}  // namespace

BENCHMARK(BM_BirthRolls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoRollerToMinimums)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);
