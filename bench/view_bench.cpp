// Cost of the player's view and of the sound flow on a full-size level: recomputing view
// and light for a player in a lit 20x10 room and in a long dark corridor, and the flow
// map's rebuild and its update after a step of five grids. No terminal is active, so the
// cost is the walk itself (nothing changes on screen between two recomputes anyway).
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/core_state.h"
#include "data/data_state.h"
#include "player/player_state.h"
#include "world/sound_flow.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

terrain_entry bench_terrain[84];
limits_entry bench_limits;

void carve(int y1, int x1, int y2, int x2, bool lit)
{
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) {
            set_grid_feature(y, x, FEAT_FLOOR);
            if (lit) level_map.grid_info[y][x] |= GRID_GLOWING | GRID_ROOM;
        }
    }
}

// A 66 x 198 level of granite with a lit 20 x 10 room and a dark corridor leading off it.
void make_level()
{
    static bool tables_ready = false;
    if (!tables_ready) {
        build_view_tables();
        bench_limits.terrain_count = 84;
        game_limits = &bench_limits;
        terrain_info = bench_terrain;
        tables_ready = true;
    }
    *player = player_record{};
    player->level_height = LEVEL_MAX_HEIGHT;
    player->level_width = LEVEL_MAX_WIDTH;
    clear_level_map();
    for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
        for (int x = 0; x < LEVEL_MAX_WIDTH; x++) set_grid_feature(y, x, FEAT_GRANITE);
    }
    carve(20, 40, 29, 59, true);                                  // the room, 20 wide and 10 high
    for (int y = 19; y <= 30; y++) level_map.grid_info[y][39] |= GRID_GLOWING;   // and its lit walls
    for (int y = 19; y <= 30; y++) level_map.grid_info[y][60] |= GRID_GLOWING;
    for (int x = 39; x <= 60; x++) level_map.grid_info[19][x] |= GRID_GLOWING | GRID_ROOM;
    for (int x = 39; x <= 60; x++) level_map.grid_info[30][x] |= GRID_GLOWING | GRID_ROOM;
    carve(25, 60, 25, 150, false);                                // the corridor
    player->light_radius = 1;
}

void place_player(int y, int x)
{
    player->grid_y = static_cast<std::int16_t>(y);
    player->grid_x = static_cast<std::int16_t>(x);
    level_map.monster_index[y][x] = -1;
}

void BM_RecomputeViewInLitRoom(benchmark::State &state)
{
    make_level();
    place_player(24, 50);
    recompute_view();
    for (auto _ : state) {
        recompute_view();
        benchmark::DoNotOptimize(level_map.view_count);
    }
}
BENCHMARK(BM_RecomputeViewInLitRoom);

void BM_RecomputeViewInDarkCorridor(benchmark::State &state)
{
    make_level();
    place_player(25, 100);
    recompute_view();
    for (auto _ : state) {
        recompute_view();
        benchmark::DoNotOptimize(level_map.view_count);
    }
}
BENCHMARK(BM_RecomputeViewInDarkCorridor);

// Walking the corridor: every recompute brings new grids into the torchlight.
void BM_RecomputeViewWalkingTheCorridor(benchmark::State &state)
{
    make_level();
    int x = 70;
    place_player(25, x);
    for (auto _ : state) {
        level_map.monster_index[25][x] = 0;
        x = x >= 140 ? 70 : x + 1;
        place_player(25, x);
        recompute_view();
        benchmark::DoNotOptimize(level_map.view_count);
    }
}
BENCHMARK(BM_RecomputeViewWalkingTheCorridor);

void BM_SoundFlowRebuild(benchmark::State &state)
{
    make_level();
    place_player(24, 50);
    for (auto _ : state) {
        spread_sound_flow(true, 0);
        benchmark::DoNotOptimize(level_map.sound_flow[0].budget);
    }
}
BENCHMARK(BM_SoundFlowRebuild);

// The update after each move of five grids back and forth in the room (a rebuild every
// eighteen moves, when the budget is spent).
void BM_SoundFlowUpdate(benchmark::State &state)
{
    make_level();
    place_player(24, 45);
    spread_sound_flow(true, 0);
    bool east = true;
    for (auto _ : state) {
        level_map.monster_index[player->grid_y][player->grid_x] = 0;
        place_player(24, east ? 50 : 45);
        east = !east;
        spread_sound_flow(false, 0);
        benchmark::DoNotOptimize(level_map.sound_flow[0].budget);
    }
}
BENCHMARK(BM_SoundFlowUpdate);

void BM_ScentUpdate(benchmark::State &state)
{
    make_level();
    place_player(24, 50);
    for (auto _ : state) {
        update_scent_map();
        benchmark::DoNotOptimize(level_map.scent_clock);
    }
}
BENCHMARK(BM_ScentUpdate);

}  // namespace
