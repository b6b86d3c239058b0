// The town level: the permanent walls and floor, the nine stores and the staircase laid
// out from the town seed on the generator's one-word stream (so every return finds the
// same town), the daylight or the dark, and the few town monsters.
#include "world/generate_town.h"

#include "core/core_state.h"
#include "core/random.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_placement.h"
#include "player/player_state.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

constexpr int TOWN_MONSTER_DISTANCE = 3;
// The staircase plot has four candidate grids, all bare floor; the bound only guards
// against a plot something else has covered.
constexpr int STAIRCASE_TRIES = 100;

enum store_side { SIDE_BOTTOM, SIDE_TOP, SIDE_RIGHT, SIDE_LEFT };

}  // namespace

void build_store(int store, int plot_row, int plot_column)
{
    if (store < 0) store = 0;
    if (store > FEAT_SHOP_LAST - FEAT_SHOP_FIRST) store = FEAT_SHOP_LAST - FEAT_SHOP_FIRST;
    // The building leans a grid toward the street in its own row of plots.
    const int d = plot_row == 0 ? pick_random_below(2) : 0;
    const int e = plot_row == 1 ? pick_random_below(2) : 0;
    const int f = pick_random_below(2);
    const int g = pick_random_below(2);
    const int y1 = 9 * plot_row + 4 - d, y2 = 9 * plot_row + 8 + e;
    const int x1 = 11 * plot_column + 9 - f, x2 = 11 * plot_column + 13 + g;
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) set_grid_feature(y, x, FEAT_PERMANENT_FIRST);
    }

    // An entrance facing the town's edge is drawn once more.
    int side = pick_random_below(4);
    if ((side == SIDE_BOTTOM && plot_row == 1) || (side == SIDE_TOP && plot_row == 0) ||
        (side == SIDE_RIGHT && plot_column == 3) || (side == SIDE_LEFT && plot_column == 0)) {
        side = pick_random_below(4);
    }
    int y, x;
    switch (side) {
    case SIDE_BOTTOM:
        y = y2;
        x = x1 + pick_random_below(static_cast<std::uint32_t>(f + g + 5));
        break;
    case SIDE_TOP:
        y = y1;
        x = x1 + pick_random_below(static_cast<std::uint32_t>(f + g + 5));
        break;
    case SIDE_RIGHT:
        y = y1 + pick_random_below(static_cast<std::uint32_t>(d + e + 5));
        x = x2;
        break;
    default:
        y = y1 + pick_random_below(static_cast<std::uint32_t>(d + e + 5));
        x = x1;
        break;
    }
    set_grid_feature(y, x, FEAT_SHOP_FIRST + store);
}

void lay_out_town()
{
    // The one-word stream replays the same town from the seed; the game's own
    // generator is left exactly where it was.
    const byte saved_mode = random_state.quick_mode;
    const std::uint32_t saved_value = random_state.quick_value;
    random_state.quick_mode = 1;
    random_state.quick_value = town_seed;

    const int stair_row = pick_random_below(TOWN_PLOT_ROWS);
    const int stair_column = pick_random_below(TOWN_PLOT_COLUMNS);
    int stores[TOWN_PLOT_ROWS * TOWN_PLOT_COLUMNS - 1];
    int left = 0;
    for (int s = 0; s <= FEAT_SHOP_LAST - FEAT_SHOP_FIRST; s++) stores[left++] = s;
    for (int row = 0; row < TOWN_PLOT_ROWS; row++) {
        for (int column = 0; column < TOWN_PLOT_COLUMNS; column++) {
            if (row == stair_row && column == stair_column) continue;
            if (left <= 0) continue;
            const int k = left == 1 ? 0 : pick_random_below(static_cast<std::uint32_t>(left));
            build_store(stores[k], row, column);
            stores[k] = stores[--left];
        }
    }

    int y = 6 * stair_row + 6, x = 11 * stair_column + 11;
    for (int tries = 0; tries < STAIRCASE_TRIES; tries++) {
        y = 6 * stair_row + 6 + pick_random_below(2);
        x = 11 * stair_column + 11 + pick_random_below(2);
        if (level_map.feature[y][x] == FEAT_FLOOR && level_map.object_index[y][x] == 0 &&
            level_map.monster_index[y][x] == 0) {
            break;
        }
    }
    set_grid_feature(y, x, FEAT_DOWN_STAIRCASE);
    put_player_at_grid(y, x);

    random_state.quick_mode = saved_mode;
    random_state.quick_value = saved_value;
}

void build_town_level()
{
    player->level_height = TOWN_HEIGHT;
    player->level_width = TOWN_WIDTH;
    for (int y = 0; y < TOWN_HEIGHT; y++) {
        for (int x = 0; x < TOWN_WIDTH; x++) {
            const bool edge = y == 0 || x == 0 || y == TOWN_HEIGHT - 1 || x == TOWN_WIDTH - 1;
            set_grid_feature(y, x, edge ? FEAT_PERMANENT_LAST : FEAT_FLOOR);
        }
    }

    lay_out_town();

    const bool daytime = game_turn % TOWN_DAY_LENGTH < TOWN_DAYLIGHT_TURNS;
    light_town_by_daytime(daytime);

    const int monsters = daytime ? TOWN_MONSTERS_BY_DAY : TOWN_MONSTERS_BY_NIGHT;
    for (int i = 0; i < monsters; i++) spawn_monster_far_from_player(TOWN_MONSTER_DISTANCE, true);
}
