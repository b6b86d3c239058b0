// Projection paths over the view table: the grids of the table whose slopes pass
// through the target's are the candidates; two candidates at the same step are
// alternatives, and the one less in the way is taken.
#include "world/projection_path.h"

#include <cstdlib>

#include "player/player_state.h"
#include "world/world_state.h"

namespace {

// Traces the grids a projection crosses and tests whether it arrives. trace_projection_path finds
// the target's row in view_table, walks the table to collect unblocked grids sharing a slope with
// it, then lays down one grid per step, using the rating helpers to choose between paired
// candidates. The LEVEL_ values must stay ordered from best to worst, since they are compared with
// < and >= both to choose and to stop. check_clear_projection runs the same trace and reads its
// last grid and the sign of its count.
constexpr int LEVEL_OPEN = 0;
constexpr int LEVEL_MONSTER_SEEN = 1;   // a monster stands there; the path goes on
constexpr int LEVEL_STOP = 2;           // the path ends on this grid
constexpr int LEVEL_OUTSIDE = 3;        // the path ends before this grid

struct path_grid {
    int y, x;
};

// The player (a negative index) stands in a monster's way as a monster does; the
// player's own paths never pass the player's grid, which is where they start.
int rate_monster(int y, int x, std::uint32_t flags)
{
    if (level_map.monster_index[y][x] == 0) return LEVEL_OPEN;
    // Stopping takes precedence over reporting when both flags are set.
    if (flags & PROJECT_STOP_AT_MONSTER) return LEVEL_STOP;
    if (flags & PROJECT_REPORT_MONSTERS) return LEVEL_MONSTER_SEEN;
    return LEVEL_OPEN;
}

int rate_step_grid(int y, int x, std::uint32_t flags)
{
    int level = LEVEL_OPEN;
    if (flags & PROJECT_THROUGH_WALLS) {
        if (!check_grid_in_interior(y, x)) return LEVEL_OUTSIDE;
    } else if (check_grid_blocks_sight(y, x)) {
        // A wall rates as a stop, not as outside, so the path includes the wall grid it hits.
        level = LEVEL_STOP;
    }
    if (level < LEVEL_STOP) level = rate_monster(y, x, flags);
    return level;
}

int rate_corner_grid(int y, int x, std::uint32_t flags)
{
    // Outside counts as a plain stop here, because the caller only asks whether a corner is
    // closed.
    if (!check_grid_in_interior(y, x)) return LEVEL_STOP;
    if (!(flags & PROJECT_THROUGH_WALLS) && check_grid_blocks_sight(y, x)) return LEVEL_STOP;
    return rate_monster(y, x, flags);
}

bool is_steep_octant(int octant) { return octant == 1 || octant == 2 || octant == 5 || octant == 6; }

// The numbering must match the octant columns of view_table. An exact diagonal counts as not
// steep: (3, 3) gives 0, while (3, -1) gives 2 and (-2, 5) gives 7.
int find_octant(int dy, int dx)
{
    const bool steep = std::abs(dy) > std::abs(dx);
    if (dy >= 0) {
        if (dx >= 0) return steep ? 1 : 0;
        return steep ? 2 : 3;
    }
    if (dx < 0) return steep ? 5 : 4;
    return steep ? 6 : 7;
}

}  // namespace

int trace_projection_path(std::uint16_t *grids, int max_length, int y1, int x1, int *y2, int *x2,
                          std::uint32_t flags)
{
    if (max_length <= 0) return 0;
    if (*y2 == y1 && *x2 == x1) return 0;
    const int py = player->grid_y;
    const int px = player->grid_x;
    // Decided from the target as given, before it may be pulled in; such paths keep only grids
    // marked GRID_LINE_OF_FIRE.
    const bool player_path = (y1 == py && x1 == px) || (*y2 == py && *x2 == px);

    int dy = *y2 - y1;
    int dx = *x2 - x1;
    const int distance = measure_grid_distance(y1, x1, *y2, *x2);
    if (distance > VIEW_RADIUS) {
        // Half the distance, signed like the offset, makes the division round to nearest. With a
        // distance of 40 and a radius of 20, dy -10 gives (-190 - 20) / 40 = -5, where plain
        // truncation would give -4.
        const int half_y = dy < 0 ? -(distance / 2) : distance / 2;
        const int half_x = dx < 0 ? -(distance / 2) : distance / 2;
        dy = (dy * (VIEW_RADIUS - 1) + half_y) / distance;
        dx = (dx * (VIEW_RADIUS - 1) + half_x) / distance;
        *y2 = y1 + dy;
        *x2 = x1 + dx;
    }
    const int ty = *y2;
    const int tx = *x2;
    const int octant = find_octant(dy, dx);
    const bool steep = is_steep_octant(octant);

    int target_row = 0;
    // Row 0 is skipped, which lets 0 mean that no row has this offset.
    for (int r = 1; r < VIEW_TABLE_ROWS; r++) {
        if (view_table[r].offset_y[octant] == dy && view_table[r].offset_x[octant] == dx) {
            target_row = r;
            break;
        }
    }
    if (!target_row) return 0;
    const int first = view_table[target_row].slope_index[0];
    const int second = view_table[target_row].slope_index[1];

    // The walk: rows in table order, each closing its slopes when it blocks.
    path_grid candidates[VIEW_TABLE_ROWS];
    int candidate_count = 0;
    bool any_candidate = false;
    path_grid previous = {0, 0};
    // A set bit is a slope not yet blocked. The first word has only 30 bits set, so 30 + 3 * 32 =
    // 126 slopes start open.
    std::uint32_t open[4] = {0x3FFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    for (int r = 1; r < VIEW_TABLE_ROWS; r++) {
        const view_table_entry &row = view_table[r];
        if (!((row.slope_bits[0] & open[0]) || (row.slope_bits[1] & open[1]) || (row.slope_bits[2] & open[2]) ||
              (row.slope_bits[3] & open[3]))) {
            continue;
        }
        const int y = y1 + row.offset_y[octant];
        const int x = x1 + row.offset_x[octant];
        if (!check_grid_in_interior(y, x)) continue;
        // A grid is on the line when it shares one of the target's slopes and that slope is still
        // open; a second slope of 0 or equal to the first adds nothing.
        const bool on_line =
            (check_view_slope_bit(open, first) && check_view_slope_bit(row.slope_bits, first)) ||
            (second && second != first && check_view_slope_bit(open, second) &&
             check_view_slope_bit(row.slope_bits, second));
        if (on_line) {
            // A gap of more than one grid means the line was interrupted, so collecting ends
            // there.
            if (any_candidate && (std::abs(y - previous.y) > 1 || std::abs(x - previous.x) > 1)) break;
            any_candidate = true;
            previous = {y, x};
            if (!player_path || (level_map.grid_info[y][x] & GRID_LINE_OF_FIRE)) candidates[candidate_count++] = {y, x};
        }
        if (!(flags & PROJECT_THROUGH_WALLS) && check_grid_blocks_sight(y, x)) {
            // Done after the grid was considered as a candidate, so a wall can itself end the path
            // while the grids behind it drop out.
            for (int w = 0; w < 4; w++) open[w] &= ~row.slope_bits[w];
        }
    }

    // The output: one grid per step, the better of two alternatives.
    int count = 0;
    bool monster_in_way = false;
    path_grid last = {y1, x1};
    int length = max_length;
    for (int i = 0; i < candidate_count;) {
        int alternatives = 1;
        if (i + 1 < candidate_count) {
            const path_grid &a = candidates[i];
            const path_grid &b = candidates[i + 1];
            if (steep ? a.y == b.y : a.x == b.x) alternatives = 2;
        }
        int levels[2] = {LEVEL_OPEN, LEVEL_OPEN};
        bool ends = false;
        for (int j = 0; j < alternatives; j++) {
            const path_grid &c = candidates[i + j];
            if (j == alternatives - 1) {
                // Every two grids sideways cost one grid of length. With length 10, 6 grids laid
                // and minor 6, 3 + 6 reaches 9, so this grid is the last.
                const int minor = steep ? std::abs(c.x - x1) : std::abs(c.y - y1);
                if (minor / 2 + count >= length - 1) ends = true;
            }
            if (c.y == ty && c.x == tx && !(flags & PROJECT_PASS_TARGET)) ends = true;
            levels[j] = rate_step_grid(c.y, c.x, flags);
        }
        // On equal levels the first candidate is kept.
        const int taken = alternatives == 2 && levels[1] < levels[0] ? 1 : 0;
        const path_grid grid = candidates[i + taken];
        const int level = levels[taken];
        i += alternatives;

        if (level >= LEVEL_OUTSIDE) break;

        // A diagonal step goes around one of its two corners; with both closed the path
        // stops at this grid.
        bool cornered = false;
        if ((flags & PROJECT_AROUND_CORNERS) && grid.y != last.y && grid.x != last.x) {
            // From (5, 5) to (6, 6) the corners are (6, 5) and (5, 6).
            const path_grid corners[2] = {{grid.y, last.x}, {last.y, grid.x}};
            const int corner_levels[2] = {rate_corner_grid(corners[0].y, corners[0].x, flags),
                                          rate_corner_grid(corners[1].y, corners[1].x, flags)};
            if (corner_levels[0] >= LEVEL_STOP && corner_levels[1] >= LEVEL_STOP) {
                cornered = true;
            } else {
                const int better = corner_levels[1] < corner_levels[0] ? 1 : 0;
                if (count < PROJECTION_PATH_SIZE) grids[count++] = pack_grid(corners[better].y, corners[better].x);
                if (corner_levels[better] == LEVEL_MONSTER_SEEN) monster_in_way = true;
                // The corner grid raised count, so length grows with it and the detour costs no
                // reach.
                length++;
            }
        }

        if (count < PROJECTION_PATH_SIZE) grids[count++] = pack_grid(grid.y, grid.x);
        last = grid;
        // A monster on the target itself is not in the way.
        if (level == LEVEL_MONSTER_SEEN && !(grid.y == ty && grid.x == tx)) monster_in_way = true;
        if (level >= LEVEL_STOP || ends || cornered) break;
    }

    if (count > 0) {
        *y2 = last.y;
        *x2 = last.x;
    }
    return monster_in_way ? -count : count;
}

int check_clear_projection(int y1, int x1, int y2, int x2, std::uint32_t flags)
{
    // For projections from or to the player, the GRID_LINE_OF_FIRE mark rejects a target without
    // tracing; the two wall flags bypass this shortcut.
    if (!(flags & (PROJECT_AREA_WALLS | PROJECT_THROUGH_WALLS))) {
        const int py = player->grid_y;
        const int px = player->grid_x;
        if (y1 == py && x1 == px && check_grid_in_level(y2, x2) &&
            !(level_map.grid_info[y2][x2] & GRID_LINE_OF_FIRE)) {
            return 0;
        }
        if (y2 == py && x2 == px && check_grid_in_level(y1, x1) &&
            !(level_map.grid_info[y1][x1] & GRID_LINE_OF_FIRE)) {
            return 0;
        }
    }
    std::uint16_t grids[PROJECTION_PATH_SIZE];
    int end_y = y2, end_x = x2;
    const int result = trace_projection_path(grids, VIEW_RADIUS, y1, x1, &end_y, &end_x, flags);
    if (result == 0) return 0;
    const int count = result < 0 ? -result : result;
    const std::uint16_t last = grids[count - 1];
    // A path stopped early by a wall or monster ends on another grid and fails here.
    if (packed_grid_y(last) != y2 || packed_grid_x(last) != x2) return 0;
    // A target that blocks sight is refused even though the path may end on it.
    if (check_grid_blocks_sight(y2, x2)) return 0;
    if ((flags & (PROJECT_STOP_AT_MONSTER | PROJECT_REPORT_MONSTERS)) && result > 0) return 2;
    return 1;
}
