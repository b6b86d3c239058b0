// The level map and the grid tests every subsystem uses. Owns level_map,
// temp_grid_list and the direction table.
#include "world/level_map.h"

#include <cstdlib>
#include <cstring>

#include "core/random.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "world/map_display.h"
#include "world/world_state.h"

// Holds the shared map of the current level and answers questions about its grids: bounds,
// distance, sight and whether a grid may be altered. Sight tests read only the GRID_BLOCKS_SIGHT
// bit, which set_grid_feature keeps in step with the feature; a feature written straight into the
// array would leave sight out of date. The bounds tests take the level's size from the player
// record, so that must be set before they are used.
level_map_record level_map;
temp_grid_list_record temp_grid_list;

const int direction_dy[KEYPAD_DIRECTION_LIMIT] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
const int direction_dx[KEYPAD_DIRECTION_LIMIT] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
const int keypad_neighbours[NEIGHBOUR_COUNT] = {1, 2, 3, 4, 6, 7, 8, 9};
const int straight_first_neighbours[NEIGHBOUR_COUNT] = {2, 8, 6, 4, 3, 1, 9, 7};

void clear_level_map()
{
    std::memset(&level_map, 0, sizeof level_map);
    std::memset(&temp_grid_list, 0, sizeof temp_grid_list);
}

int get_level_height()
{
    return player->level_height < LEVEL_MAX_HEIGHT ? player->level_height : LEVEL_MAX_HEIGHT;
}

int get_level_width()
{
    return player->level_width < LEVEL_MAX_WIDTH ? player->level_width : LEVEL_MAX_WIDTH;
}

bool check_grid_in_level(int y, int x)
{
    return y >= 0 && x >= 0 && y < player->level_height && x < player->level_width && y < LEVEL_MAX_HEIGHT &&
           x < LEVEL_MAX_WIDTH;
}

bool check_grid_in_interior(int y, int x)
{
    // On a level 66 high the interior rows are 1 to 64, so each of the eight neighbours of an
    // interior grid still lies in the level.
    return y > 0 && x > 0 && y < player->level_height - 1 && x < player->level_width - 1 && y < LEVEL_MAX_HEIGHT &&
           x < LEVEL_MAX_WIDTH;
}

bool check_grid_blocks_sight(int y, int x)
{
    // The limits here are the arrays', not the level's: on a smaller level, grids past its edge
    // answer by their stored flag.
    if (y < 0 || x < 0 || y >= LEVEL_MAX_HEIGHT || x >= LEVEL_MAX_WIDTH) return true;
    return (level_map.grid_info[y][x] & GRID_BLOCKS_SIGHT) != 0;
}

int measure_grid_distance(int y1, int x1, int y2, int x2)
{
    const int dy = std::abs(y1 - y2);
    const int dx = std::abs(x1 - x2);
    // The longer difference plus half the shorter, rounded down: 3 rows and 4 columns apart gives
    // 4 + 1 = 5.
    return dx < dy ? dy + dx / 2 : dx + dy / 2;
}

// The line is walked along its longer axis; q tracks where the true line crosses the
// shorter one, scaled by 2 x ax x ay so that every test stays in integers.
bool test_line_of_sight(int y1, int x1, int y2, int x2)
{
    const int dy = y2 - y1;
    const int dx = x2 - x1;
    const int ay = std::abs(dy);
    const int ax = std::abs(dx);

    // The same grid and its eight neighbours are in sight whatever they hold.
    if (ax < 2 && ay < 2) return true;

    if (dx == 0) {
        const int step = dy > 0 ? 1 : -1;
        // Neither end is tested, here or in the walks below, so a wall can itself be seen.
        for (int ty = y1 + step; ty != y2; ty += step) {
            if (check_grid_blocks_sight(ty, x1)) return false;
        }
        return true;
    }
    if (dy == 0) {
        const int step = dx > 0 ? 1 : -1;
        for (int tx = x1 + step; tx != x2; tx += step) {
            if (check_grid_blocks_sight(y1, tx)) return false;
        }
        return true;
    }

    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;

    // A knight's move sees past a wall on the diagonal when the straight neighbour is open.
    if (ax == 1 && ay == 2) {
        // If the straight neighbour blocks, the general walk below tests that same grid first and
        // fails.
        if (!check_grid_blocks_sight(y1 + sy, x1)) return true;
    } else if (ay == 1 && ax == 2) {
        if (!check_grid_blocks_sight(y1, x1 + sx)) return true;
    }

    const int f2 = ax * ay;
    const int f1 = f2 << 1;

    if (ax >= ay) {
        // q starts at half a column's rise and gains a full one, m, per column; f2 is the half-row
        // mark where the line enters the next row, and f1 is one whole row. For 3 across and 1
        // down, f2 is 3 and q goes 1, 3: the walk tests (row 0, column 1), then (row 1, column 2).
        int qy = ay * ay;
        const int m = qy << 1;
        int tx = x1 + sx;
        int ty;
        // Equal only on an exact diagonal, whose first step already changes row.
        if (qy == f2) {
            ty = y1 + sy;
            qy -= f1;
        } else {
            ty = y1;
        }
        while (x2 - tx) {
            if (check_grid_blocks_sight(ty, tx)) return false;
            qy += m;
            if (qy < f2) {
                tx += sx;
            } else if (qy > f2) {
                // The line changes row inside this column, so both grids it touches must be open.
                // For 5 across and 2 down, q is 12 against f2 = 10 at the first column, so rows 0
                // and 1 are both tested there.
                ty += sy;
                if (check_grid_blocks_sight(ty, tx)) return false;
                qy -= f1;
                tx += sx;
            } else {
                // The line passes exactly through a corner, so the walk steps diagonally and
                // ignores the two grids beside it.
                ty += sy;
                qy -= f1;
                tx += sx;
            }
        }
        return true;
    }

    // Steeper lines take the same walk with rows and columns exchanged.
    int qx = ax * ax;
    const int m = qx << 1;
    int ty = y1 + sy;
    int tx;
    if (qx == f2) {
        tx = x1 + sx;
        qx -= f1;
    } else {
        tx = x1;
    }
    while (y2 - ty) {
        if (check_grid_blocks_sight(ty, tx)) return false;
        qx += m;
        if (qx < f2) {
            ty += sy;
        } else if (qx > f2) {
            tx += sx;
            if (check_grid_blocks_sight(ty, tx)) return false;
            qx -= f1;
            ty += sy;
        } else {
            tx += sx;
            qx -= f1;
            ty += sy;
        }
    }
    return true;
}

bool check_player_in_darkness()
{
    const int y = player->grid_y;
    const int x = player->grid_x;
    if (y < 0 || x < 0 || y >= LEVEL_MAX_HEIGHT || x >= LEVEL_MAX_WIDTH) return true;
    return !(level_map.grid_info[y][x] & GRID_SEEN);
}

bool check_grid_changeable(int y, int x)
{
    // Must come first, as the feature array is indexed next.
    if (!check_grid_in_level(y, x)) return false;
    const int feature = level_map.feature[y][x];
    if (is_shop_entrance_feature(feature)) return false;
    if (feature >= FEAT_PERMANENT_FIRST && feature <= FEAT_PERMANENT_LAST) return false;
    if (feature >= FEAT_UP_STAIRCASE && feature <= FEAT_DOWN_SHAFT) return false;

    // A pile can only be as long as the list; a broken link never walks for ever.
    if (!object_list) return true;
    int guard = object_high_mark;
    for (int o = get_first_object_at_grid(y, x); o > 0 && o < object_high_mark && guard-- > 0;
         o = get_next_object_in_pile(o)) {
        // One artifact anywhere in the pile is enough, not just on top.
        if (object_list[o].name1) return false;
    }
    return true;
}

void set_grid_feature(int y, int x, int feature)
{
    if (y < 0 || x < 0 || y >= LEVEL_MAX_HEIGHT || x >= LEVEL_MAX_WIDTH) return;
    const int old_feature = level_map.feature[y][x];
    if (old_feature >= 33 && old_feature <= FEAT_PERMANENT_LAST) {
        player->pending_update |= UPDATE_FLOW_MAP_0 | UPDATE_FLOW_MAP_1;
    }
    level_map.feature[y][x] = static_cast<byte>(feature);
    if (feature >= FEAT_CLOSED_DOOR_FIRST && feature <= FEAT_PERMANENT_LAST) {
        level_map.grid_info[y][x] |= GRID_BLOCKS_SIGHT;
        player->pending_update |= UPDATE_FLOW_MAP_0 | UPDATE_FLOW_MAP_1;
    } else {
        level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_BLOCKS_SIGHT);
    }
    // Feature and sight flag are both stored by now, so the grid is remembered and drawn in its
    // new state.
    if (level_exists) {
        memorize_grid(y, x);
        redraw_grid(y, x);
    }
}

namespace {

// Enough tries that a grid with any open spot nearby finds it; a grid with none (an
// edge grid with distance 0, or nothing in sight) gets its own position back.
const int NEARBY_GRID_TRIES = 10000;

}  // namespace

void pick_nearby_grid(int *y, int *x, int y0, int x0, int d)
{
    // A negative d would make the span below negative, which turns into a huge bound once
    // unsigned.
    if (d < 0) d = 0;
    for (int tries = 0; tries < NEARBY_GRID_TRIES; tries++) {
        const int ny = y0 - d + pick_random_below(static_cast<std::uint32_t>(2 * d + 1));
        const int nx = x0 - d + pick_random_below(static_cast<std::uint32_t>(2 * d + 1));
        if (!check_grid_in_interior(ny, nx)) continue;
        // For d of 0 or 1 the whole square is within reach, as a diagonal step measures 1. For d =
        // 2 a corner measures 2 + 1 = 3 and is refused.
        if (d > 1 && measure_grid_distance(y0, x0, ny, nx) > d) continue;
        // The grid found may itself be a wall or be occupied, since sight does not test its far
        // end; callers needing an empty one must check.
        if (!test_line_of_sight(y0, x0, ny, nx)) continue;
        *y = ny;
        *x = nx;
        return;
    }
    *y = y0;
    *x = x0;
}
