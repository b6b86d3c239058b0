// Cost of a monster's spell choice with the shipped data: a caster given every spell of
// the four spell words, hurt and short of mana so that every need weighs in, a few
// grids from the player on a generated level at depth 40, chooses again and again.
// Target: under 5 microseconds a choice.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "core/core_state.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "game/game_runner.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_spells.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/projection_path.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

constexpr int DEPTH = 40;

// Every spell the tables weigh, in the race's four spell words.
void give_every_spell(monster_entry &race)
{
    for (int w = 3; w <= 6; w++) race.flags[w] = 0;
    for (int row = 0; row < MONSTER_SPELL_COUNT; row++) {
        const monster_spell_weight &w = monster_spell_weights[row];
        if (w.base || w.per_space) race.flags[3 + row / 32] |= 1u << (row % 32);
    }
    race.max_mana = 200;
    race.spell_power = 60;
    race.spell_percent = 100;
}

// A generated level with the caster three to eight grids from the player, in its line
// of fire; 0 when no such grid turns up.
int make_caster_level()
{
    random_state.quick_mode = 0;
    seed_random_state(20260611u);
    player->level = player->max_level = 30;
    player->max_hp = player->hp = 30000;
    player->dungeon_level = player->deepest_level = DEPTH;
    player_settings.option_bytes[OPT_auto_more] = 1;
    for (int level = 0; level < 20; level++) {
        generate_new_level();
        clear_monster_list();
        recompute_view();
        for (int y = 1; y < get_level_height() - 1; y++) {
            for (int x = 1; x < get_level_width() - 1; x++) {
                const int d = measure_grid_distance(y, x, player->grid_y, player->grid_x);
                if (d < 3 || d > 8 || check_grid_blocks_sight(y, x)) continue;
                if (check_clear_projection(y, x, player->grid_y, player->grid_x, PROJECT_REPORT_MONSTERS) != 2) continue;
                const int race = pick_race_for_depth(DEPTH);
                if (race == 0 || !spawn_single_monster(y, x, race, false)) continue;
                const int m = level_map.monster_index[y][x];
                give_every_spell(monster_info[race]);
                monster_instance &caster = monster_list[m];
                caster.hp = static_cast<std::int16_t>(caster.max_hp / 6 + 1);
                caster.mana = 60;
                caster.min_range = 1;
                caster.best_range = 6;
                return m;
            }
        }
    }
    return 0;
}

void BM_SpellChoiceWithEverySpell(benchmark::State &state)
{
    if (!start_shipped_game_once("monster_spells")) {
        state.SkipWithError("the shipped data files do not start a game");
        return;
    }
    const int caster = make_caster_level();
    if (!caster) {
        state.SkipWithError("no grid for a caster in the player's line of fire at depth 40");
        return;
    }
    long chosen = 0;
    for (auto _ : state) {
        int y = 0, x = 0;
        const int spell = choose_monster_spell(caster, &y, &x);
        chosen += spell != 0;
        benchmark::DoNotOptimize(spell);
    }
    state.counters["chose_a_spell"] =
        benchmark::Counter(static_cast<double>(chosen), benchmark::Counter::kAvgIterations);
    state.counters["distance"] = monster_list[caster].distance;
}
BENCHMARK(BM_SpellChoiceWithEverySpell)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
