// Cost of fighting with the shipped bestiary: one game turn of monster processing on a
// generated level at depth 40 with 100 awake monsters hunting the player (each gains its
// turn's energy and takes its turns: timers, destination, step, and the blows of those
// that reach the player), and one melee round each way: a monster's four blows and the
// player's four. The player cannot die (invulnerable), so every turn meets the same hunt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bench_game.h"
#include "core/core_state.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "game/game_runner.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_turn.h"
#include "objects/inventory.h"
#include "player/attacks.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/sound_flow.h"
#include "world/world_state.h"

namespace {

constexpr int DEPTH = 40;
constexpr int HUNTERS = 100;

void prepare_character()
{
    random_state.quick_mode = 0;
    random_state.random_index = 0;
    seed_random_state(20261227u);
    player->level = player->max_level = 30;
    player->max_hp = player->hp = 30000;
    player->speed = 110;
    player->skill_melee = 150;
    player->blows = 4;
    player->ac = 60;
    player->noise = 300;
    player->timed_effects[TIMED_INVULNERABLE] = 30000;
    player->dungeon_level = player->deepest_level = DEPTH;
    player_settings.option_bytes[OPT_auto_more] = 1;
    player_settings.delay_setting = 0;
}

// A race of the depth that walks and neither breeds nor is unique.
int pick_hunter_race()
{
    for (int tries = 0; tries < 1000; tries++) {
        const int race = pick_race_for_depth(DEPTH);
        const monster_entry *r = lookup_monster_race(race);
        // Breeders and eaters of their kin would change the crowd from turn to turn.
        if (!r || (r->flags[0] & (RF1_UNIQUE | RF1_NEVER_MOVE)) || (r->flags[1] & (RF2_MULTIPLY | RF2_KILL_BODY))) {
            continue;
        }
        return race;
    }
    return 0;
}

// A generated level of the depth, its own monsters replaced by a hundred awake hunters
// on the open grids nearest the player, where they hear the player and come.
bool make_hunting_level()
{
    prepare_character();
    generate_new_level();
    clear_monster_list();
    std::vector<std::pair<int, int>> grids;   // distance, packed grid
    for (int y = 1; y < get_level_height() - 1; y++) {
        for (int x = 1; x < get_level_width() - 1; x++) {
            if (check_grid_blocks_sight(y, x) || level_map.monster_index[y][x] != 0) continue;
            grids.emplace_back(measure_grid_distance(y, x, player->grid_y, player->grid_x), y * 256 + x);
        }
    }
    std::sort(grids.begin(), grids.end());
    int placed = 0;
    for (std::size_t i = 0; placed < HUNTERS && i < grids.size(); i++) {
        const int race = pick_hunter_race();
        if (race && spawn_single_monster(grids[i].second / 256, grids[i].second % 256, race, false)) placed++;
    }
    for (int m = 1; m < monster_high_mark; m++) {
        monster_instance &monster = monster_list[m];
        if (!monster.race) continue;
        monster.sleep = 0;
        monster.state |= MONSTER_STATE_ACTIVE;
    }
    player->pending_update |= UPDATE_VIEW | UPDATE_MONSTERS | UPDATE_MONSTER_DISTANCES;
    process_all_pending_flags();
    spread_sound_flow(true, 0);
    spread_sound_flow(true, 1);
    update_scent_map();
    return placed == HUNTERS;
}

void BM_MonsterGameTurnAtDepth40(benchmark::State &state)
{
    if (!start_shipped_game_once("fight") || !make_hunting_level()) {
        state.SkipWithError("no level with a hundred hunters at depth 40");
        return;
    }
    for (auto _ : state) {
        for (int m = 1; m < monster_high_mark; m++) {
            monster_instance &monster = monster_list[m];
            if (monster.race) monster.energy = static_cast<byte>(monster.energy + energy_for_speed(monster.speed));
        }
        run_monster_turns(100);
        game_turn++;
        benchmark::DoNotOptimize(player->hp);
    }
    state.counters["monsters"] = monster_live_count;
    int near = 0;
    for (int m = 1; m < monster_high_mark; m++) near += monster_list[m].race && monster_list[m].distance <= 1;
    state.counters["beside_player"] = near;
}
BENCHMARK(BM_MonsterGameTurnAtDepth40)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same hunt with every monster taking a turn at once: the cost of a hundred monster
// turns side by side (a game turn gives a speed-110 monster a tenth of a turn).
void BM_HundredMonsterTurnsAtDepth40(benchmark::State &state)
{
    if (!start_shipped_game_once("fight") || !make_hunting_level()) {
        state.SkipWithError("no level with a hundred hunters at depth 40");
        return;
    }
    for (auto _ : state) {
        for (int m = 1; m < monster_high_mark; m++) {
            if (monster_list[m].race) monster_list[m].energy = 100;
        }
        run_monster_turns(100);
        game_turn++;
        benchmark::DoNotOptimize(player->hp);
    }
    state.counters["monsters"] = monster_live_count;
}
BENCHMARK(BM_HundredMonsterTurnsAtDepth40)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A fighter of the depth with four blows, next to the player.
int place_fighter_beside_player()
{
    clear_monster_list();
    for (int tries = 0; tries < 1000; tries++) {
        const int race = pick_hunter_race();
        const monster_entry *r = lookup_monster_race(race);
        if (!r || r->blows[3].method == 0) continue;
        for (int d = 0; d < 8; d++) {
            static const int dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1}, dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
            const int y = player->grid_y + dy[d], x = player->grid_x + dx[d];
            if (spawn_single_monster(y, x, race, false)) return level_map.monster_index[y][x];
        }
    }
    return 0;
}

void BM_MonsterMeleeRound(benchmark::State &state)
{
    if (!start_shipped_game_once("fight") || !make_hunting_level()) {
        state.SkipWithError("no level at depth 40");
        return;
    }
    const int monster = place_fighter_beside_player();
    if (!monster) {
        state.SkipWithError("no race of four blows beside the player");
        return;
    }
    for (auto _ : state) {
        player->hp = player->max_hp;
        benchmark::DoNotOptimize(make_monster_melee_attack(monster));
    }
}
BENCHMARK(BM_MonsterMeleeRound)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PlayerMeleeRound(benchmark::State &state)
{
    if (!start_shipped_game_once("fight") || !make_hunting_level()) {
        state.SkipWithError("no level at depth 40");
        return;
    }
    const int monster = place_fighter_beside_player();
    if (!monster) {
        state.SkipWithError("no monster beside the player");
        return;
    }
    const monster_instance &target = monster_list[monster];
    const int y = target.y, x = target.x;
    for (auto _ : state) {
        monster_list[monster].hp = monster_list[monster].max_hp = 30000;
        monster_list[monster].fear = 0;
        player->energy_used = 100;
        attack_monster_in_melee(y, x);
        benchmark::DoNotOptimize(monster_list[monster].hp);
    }
}
BENCHMARK(BM_PlayerMeleeRound)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
