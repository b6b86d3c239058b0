// Cost of the projection engine on a full-size open level with 50 monsters of the
// shipped bestiary: the player's fire ball of radius 10 landing among them (25 of them
// around its centre, 20 within the grids a blast holds), with and without its pictures (the delay setting is 0, so nothing
// waits), and a beam of the full range along a row of monsters. Each iteration puts the
// monsters' hit points back first, so every blast meets the same level.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_game.h"
#include "core/core_state.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/projection.h"
#include "monsters/monster_list.h"
#include "monsters/monster_grid_moves.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

constexpr int PLAYER_Y = 33, PLAYER_X = 60;
constexpr int TARGET_Y = 33, TARGET_X = 75;

std::vector<int> bench_monsters;

// The shipped game, with messages that never wait for a key.
bool start_game_once()
{
    if (!start_shipped_game_once("projection")) return false;
    player_settings.option_bytes[OPT_auto_more] = 1;
    return true;
}

// A common race of the bestiary with some hit points, for the crowd.
int pick_crowd_race()
{
    for (int race = 1; race < game_limits->monster_count; race++) {
        const monster_entry *r = lookup_monster_race(race);
        if (r && r->level > 0 && !(r->flags[0] & (RF1_UNIQUE | RF1_NEVER_MOVE)) && !(r->flags[1] & RF2_MULTIPLY)) {
            return race;
        }
    }
    return 0;
}

// An open level of floor inside its wall, all of it lit and in the player's sight, with
// 25 monsters inside the blast around the target and 25 scattered beyond it.
bool make_open_level()
{
    *player = player_record{};
    player->level_height = LEVEL_MAX_HEIGHT;
    player->level_width = LEVEL_MAX_WIDTH;
    player->dungeon_level = 10;
    player->max_hp = player->hp = 1000;
    clear_monster_list();
    clear_level_map();
    for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
        for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
            const bool edge = y == 0 || x == 0 || y == LEVEL_MAX_HEIGHT - 1 || x == LEVEL_MAX_WIDTH - 1;
            set_grid_feature(y, x, edge ? FEAT_PERMANENT_FIRST : FEAT_FLOOR);
            level_map.grid_info[y][x] |= GRID_GLOWING | GRID_REMEMBERED;
        }
    }
    player->grid_y = PLAYER_Y;
    player->grid_x = PLAYER_X;
    player->panel_row = 22;   // the map shows the player and the whole blast
    player->panel_col = 44;
    level_map.monster_index[PLAYER_Y][PLAYER_X] = -1;
    recompute_view();
    for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
        for (int x = 0; x < LEVEL_MAX_WIDTH; x++) level_map.grid_info[y][x] |= GRID_LINE_OF_FIRE;
    }

    monster_instance crowd{};
    crowd.race = static_cast<std::int16_t>(pick_crowd_race());
    crowd.hp = crowd.max_hp = 30000;
    crowd.speed = 110;
    if (!crowd.race) return false;
    bench_monsters.clear();
    for (int i = 0; i < 50; i++) {
        const bool inside = i < 25;
        const int y = inside ? TARGET_Y - 6 + (i / 5) * 3 : 5 + ((i - 25) / 5) * 12;
        const int x = inside ? TARGET_X - 6 + (i % 5) * 3 : 120 + ((i - 25) % 5) * 14;
        const int m = put_monster_copy_at_grid(y, x, &crowd);
        if (m) bench_monsters.push_back(m);
    }
    return bench_monsters.size() == 50;
}

void restore_crowd()
{
    for (int m : bench_monsters) {
        monster_instance &monster = monster_list[m];
        monster.hp = 30000;
        monster.fear = 0;
        monster.sleep = 0;
    }
}

void run_ball(benchmark::State &state, std::uint32_t flags)
{
    if (!start_game_once() || !make_open_level()) {
        state.SkipWithError("the shipped data files give no level to throw a ball on");
        return;
    }
    player_settings.delay_setting = 0;
    // The ball front end holds balls to radius 9, so the engine is called as it would
    // call it for a ball thrown at the target itself, with radius 10.
    flags |= PROJECT_BALL | PROJECT_GRIDS | PROJECT_OBJECTS | PROJECT_MONSTERS;
    run_projection(-1, 10, PLAYER_Y, PLAYER_X, TARGET_Y, TARGET_X, 1, DAMAGE_FIRE, flags, 0, 0);
    // A blast holds at most 255 grids, fewer than a disc of radius 10, so its last rows
    // (and the monsters on them) are left out.
    if (projection_counters.monsters_hit < 20) {
        state.SkipWithError("the ball missed the monsters around its centre");
        return;
    }
    state.counters["monsters_hit"] = projection_counters.monsters_hit;
    for (auto _ : state) {
        restore_crowd();
        benchmark::DoNotOptimize(
            run_projection(-1, 10, PLAYER_Y, PLAYER_X, TARGET_Y, TARGET_X, 1, DAMAGE_FIRE, flags, 0, 0));
    }
}

void BM_BallOfRadiusTenAmongFiftyMonsters(benchmark::State &state) { run_ball(state, PROJECT_NO_ANIMATION); }
BENCHMARK(BM_BallOfRadiusTenAmongFiftyMonsters)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BallOfRadiusTenDrawnWithoutDelay(benchmark::State &state) { run_ball(state, 0); }
BENCHMARK(BM_BallOfRadiusTenDrawnWithoutDelay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BeamAcrossTheLevel(benchmark::State &state)
{
    if (!start_game_once() || !make_open_level()) {
        state.SkipWithError("the shipped data files give no level to fire a beam over");
        return;
    }
    player_settings.delay_setting = 0;
    run_beam_projection(-1, 20, PLAYER_Y, PLAYER_X, TARGET_Y, PLAYER_X + 40, 1, DAMAGE_LIGHTNING, PROJECT_NO_ANIMATION);
    if (projection_counters.monsters_hit == 0) {
        state.SkipWithError("the beam met no monster");
        return;
    }
    for (auto _ : state) {
        restore_crowd();
        benchmark::DoNotOptimize(run_beam_projection(-1, 20, PLAYER_Y, PLAYER_X, TARGET_Y, PLAYER_X + 40, 1,
                                                     DAMAGE_LIGHTNING, PROJECT_NO_ANIMATION));
    }
}
BENCHMARK(BM_BeamAcrossTheLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
