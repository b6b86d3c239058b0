// Starburst rooms: a cave is a fan of rays around its centre, each ray a range of
// directions (read from the angle table) with a random reach, neighbouring reaches kept
// close so that the outline stays smooth. Room types 10 and 11 are such caves, half of
// them with a smaller cave of inner wall inside.
#include "world/generate_starburst.h"

#include <algorithm>
#include <cstdlib>

#include "core/core_state.h"
#include "core/random.h"
#include "player/player_state.h"
#include "world/generate_classic.h"
#include "world/world_state.h"

namespace {

constexpr int RAYS_MIN = 8;
constexpr int RAYS_MAX = 45;
constexpr int DIAMOND_RAYS = 12;
constexpr int DIAMOND_CHANCE = 20;   // 1 in this many caves that may be a diamond
// The angle table is 41 cells a side; a cave wider than 40 grids is read at a coarser scale.
constexpr int ANGLE_SPAN = 2 * ANGLE_TABLE_CENTER;
constexpr int ANGLE_STEPS = 180;     // the table's directions, two degrees a step

struct starburst_rays {
    int count;
    bool diamond;
    int start[RAYS_MAX];    // first direction of each ray, rising from 0
    int radius[RAYS_MAX];
};

// A reach at most step away from the one before it.
int bring_within(int radius, int previous, int step)
{
    if (std::abs(radius - previous) <= step) return radius;
    return radius > previous ? previous + step : previous - step;
}

// twice the middle direction of a ray, folded to 0 (along the rows) .. 90 (along the
// columns).
int fold_ray_direction(int twice_middle)
{
    int m = twice_middle;
    if (m > 90) m -= m < 270 ? 180 : 360;
    return std::abs(m);
}

void shape_rays(starburst_rays &rays, int height, int width, int smoothness)
{
    const int n = rays.count;
    const int step = smoothness + 2;
    int angle = 0;
    for (int i = 0; i < n; i++) {
        rays.start[i] = angle;
        angle += divide_with_random_rounding(ANGLE_STEPS, n);
        angle = std::max(angle, (i + 1) * ANGLE_STEPS / n);
        angle = std::min(angle, (n + ANGLE_STEPS) * (i + 1) / n);

        const int m = fold_ray_direction(angle + rays.start[i]);
        const int span = (rays.diamond && m == 45) ? 0 : (m * height + (90 - m) * width) / 90;
        int radius = span / 4 + pick_random_below(static_cast<std::uint32_t>(span / 2 - span / 4 + 1));
        if (span != 0 && i > 0) radius = bring_within(radius, rays.radius[i - 1], step);
        rays.radius[i] = radius;
    }
    rays.radius[n - 1] = bring_within(rays.radius[n - 1], rays.radius[0], step);
}

void lay_starburst_grid(int y, int x, int feature, bool lit)
{
    std::uint16_t &info = level_map.grid_info[y][x];
    if (is_solid_starburst_feature(feature)) {
        if (level_map.feature[y][x] != FEAT_FLOOR) return;
        set_grid_feature(y, x, feature);
        if (lit) info |= GRID_GLOWING;
        return;
    }
    set_grid_feature(y, x, feature);
    if (feature == FEAT_GRANITE) {
        info &= static_cast<std::uint16_t>(~GRID_ROOM);
    } else {
        info |= GRID_ROOM;
    }
    if (lit) {
        info |= GRID_GLOWING;
    } else {
        info &= static_cast<std::uint16_t>(~GRID_GLOWING);
    }
}

// The grids around every floor grid of the rectangle join the room, and rock beside it
// becomes the room's wall.
void wall_starburst_floor(int y1, int x1, int y2, int x2, bool lit)
{
    const std::uint16_t bits = lit ? (GRID_ROOM | GRID_GLOWING) : GRID_ROOM;
    for (int y = y1 + 1; y < y2; y++) {
        for (int x = x1 + 1; x < x2; x++) {
            if (level_map.feature[y][x] != FEAT_FLOOR) continue;
            for (int d = 0; d < 8; d++) {
                const int ty = y + direction_dy[keypad_neighbours[d]], tx = x + direction_dx[keypad_neighbours[d]];
                if (!check_grid_in_level(ty, tx)) continue;
                level_map.grid_info[ty][tx] |= bits;
                if (level_map.feature[ty][tx] == FEAT_GRANITE) set_grid_feature(ty, tx, FEAT_OUTER_WALL);
            }
        }
    }
}

}  // namespace

bool is_solid_starburst_feature(int feature)
{
    return (feature >= FEAT_HIDDEN_TRAP && feature <= FEAT_BROKEN_DOOR) ||
           (feature >= FEAT_CLOSED_DOOR_FIRST && feature <= FEAT_RUBBLE) ||
           (feature >= FEAT_UP_STAIRCASE && feature <= FEAT_DOWN_SHAFT);
}

bool draw_starburst(int y1, int x1, int y2, int x2, bool lit, int feature, bool allow_diamond)
{
    if (!check_grid_in_level(y1, x1) || !check_grid_in_level(y2, x2)) return false;
    if (y1 + 2 >= y2 || x1 + 2 >= x2) return false;
    const int height = y2 - y1 + 1, width = x2 - x1 + 1;
    const int smoothness = divide_with_random_rounding(height + width, 22);
    // Grids per cell of the angle table, in tenths.
    const int scale = (height > ANGLE_SPAN || width > ANGLE_SPAN) ? std::max(height, width) * 10 / ANGLE_SPAN + 1 : 10;

    starburst_rays rays;
    if (allow_diamond && height > 10 && pick_random_below(DIAMOND_CHANCE) == 0) {
        rays.count = DIAMOND_RAYS;
        rays.diamond = true;
    } else {
        rays.count = std::clamp(height * width / 80 + 8 + pick_random_below(7) - 3, RAYS_MIN, RAYS_MAX);
        rays.diamond = false;
    }
    shape_rays(rays, height, width, smoothness);

    // The ray of each direction of the table (the centre's "none" falls to the last).
    byte ray_of_direction[256];
    for (int a = 0, ray = 0; a < 256; a++) {
        while (ray + 1 < rays.count && rays.start[ray + 1] <= a) ray++;
        ray_of_direction[a] = static_cast<byte>(ray);
    }

    const int cy = y1 + height / 2, cx = x1 + width / 2;
    const int reach = scale * 21 / 10;
    for (int y = y1 + 1; y < y2; y++) {
        for (int x = x1 + 1; x < x2; x++) {
            if (level_map.grid_info[y][x] & GRID_VAULT) continue;
            if (level_map.monster_index[y][x] != 0 || level_map.object_index[y][x] != 0) continue;
            const int distance = measure_grid_distance(cy, cx, y, x);
            if (distance >= reach) continue;
            const int cell_y = (y - cy) * 10 / scale, cell_x = (x - cx) * 10 / scale;
            if (cell_y < -ANGLE_TABLE_CENTER || cell_y > ANGLE_TABLE_CENTER || cell_x < -ANGLE_TABLE_CENTER ||
                cell_x > ANGLE_TABLE_CENTER) {
                continue;
            }
            const int direction = angle_table[ANGLE_TABLE_CENTER + cell_y][ANGLE_TABLE_CENTER + cell_x];
            if (rays.radius[ray_of_direction[direction]] >= distance) lay_starburst_grid(y, x, feature, lit);
        }
    }

    if (feature == FEAT_FLOOR || feature == FEAT_GRANITE) wall_starburst_floor(y1, x1, y2, x2, lit);
    return true;
}

bool build_starburst_room(int y, int x, bool large)
{
    const int half_height = large ? 19 : 10;
    const int half_width = large ? 30 : 14;
    const bool lit = pick_random_below(25) + 1 >= player->dungeon_level;
    if (pick_random_below(2) == 0) {
        return draw_starburst(y - half_height, x - half_width, y + half_height, x + half_width, lit, FEAT_FLOOR, true);
    }
    if (!draw_starburst(y - half_height, x - half_width, y + half_height, x + half_width, lit, FEAT_FLOOR, false)) {
        return false;
    }
    // An island of rock in the middle of the cave.
    draw_starburst(y - half_height / 3, x - half_width / 3, y + half_height / 3, x + half_width / 3, lit,
                   FEAT_INNER_WALL, true);
    return true;
}
