// The player's view: the table of the first octant's grids and slopes, the octant walk
// over it, and the level-wide changes of light and memory. Owns view_table and
// view_slopes.
#include "world/view.h"

#include <algorithm>

#include "core/exits.h"
#include "core/format.h"
#include "core/random.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/map_display.h"
#include "world/world_state.h"

// Finds what the player sees by following a fixed set of slopes through eight octants and closing
// those that meet a grid blocking sight. build_view_tables must run first: it fills view_table and
// view_slopes, which recompute_view then only reads. The result is left as mark bits in
// level_map.grid_info and as the view list, through which the next recomputation or
// clear_view_marks finds the marks to take off again. The functions that light, map or forget the
// level change grid_info directly and set pending bits on the player instead of recomputing the
// view themselves.
view_table_entry view_table[VIEW_TABLE_ROWS];
std::int32_t view_slopes[VIEW_SLOPE_COUNT];

namespace {

// Slopes are y / x scaled by this, taken through the corners of each grid.
constexpr std::int64_t SLOPE_SCALE = 100000;


// Each slope word of a walk starts open: 30 slopes in the first word, 32 in the others.
constexpr std::uint32_t ALL_SLOPES[4] = {0x3FFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};

// The eight octants as (row, column) factors of the table's (y, x): row = a y + b x,
// column = c y + d x, in the order of view_table_entry::grid_offsets.
constexpr int OCTANT_FACTORS[VIEW_OCTANTS][4] = {
    {1, 0, 0, 1},    // (+y, +x)
    {0, 1, 1, 0},    // (+x, +y)
    {0, 1, -1, 0},   // (+x, -y)
    {1, 0, 0, -1},   // (+y, -x)
    {-1, 0, 0, -1},  // (-y, -x)
    {0, -1, -1, 0},  // (-x, -y)
    {0, -1, 1, 0},   // (-x, +y)
    {-1, 0, 0, 1},   // (-y, +x)
};

// The lowest and highest slope through a grid's four corners. Values outside the octant are kept:
// grid (0, 1) runs from -100000 to 100000 and grid (1, 1) from 33333 to 300000.
struct slope_range {
    std::int64_t min, max;
};

// True when the two sets share a slope. The walk drops a row, and does not go on to its children,
// when this fails against the open slopes.
bool slopes_meet(const std::uint32_t a[4], const std::uint32_t b[4])
{
    return (a[0] & b[0]) || (a[1] & b[1]) || (a[2] & b[2]) || (a[3] & b[3]);
}

// Callers test GRID_IN_VIEW before adding, so a grid reached twice, by two octants or by a
// monster's light and the walk, is listed once.
void add_to_view_list(int y, int x)
{
    if (level_map.view_count >= VIEW_LIST_SIZE) return;
    level_map.view_grids[level_map.view_count++] = pack_grid(y, x);
}

}  // namespace

// The first pass over the octant collects slope ranges and slopes; the second numbers the rows and
// gives them their bits. The slopes must be sorted in between, because bit numbers and slope_index
// are positions in the sorted array. Both counts must match their constants exactly, as the bit
// words and the walk's queue are sized by them.
int build_view_tables()
{
    // Step 1: the grids of the first octant within the radius, their slope ranges, and
    // every slope through a corner that falls inside the octant.
    slope_range ranges[VIEW_RADIUS + 1][VIEW_RADIUS + 1];
    int grid_count = 0;
    int slope_count = 0;
    for (int y = 0; y <= VIEW_RADIUS; y++) {
        for (int x = y; x <= VIEW_RADIUS; x++) {
            // Grids that fail this test leave their entry in ranges unset. The second pass applies
            // the same test before it appends a row, so it never reads such an entry.
            if (measure_grid_distance(0, 0, y, x) > VIEW_RADIUS) continue;
            if (grid_count >= VIEW_TABLE_ROWS) {
                terminate_program_format("場所が多すぎる(%d >= %d)！", grid_count, VIEW_TABLE_ROWS);
            }
            grid_count++;
            ranges[y][x].min = 999999999;
            ranges[y][x].max = 0;
            // Corners lie half a grid from the centre, in thousandths. The divisor 1000 x ± 500
            // cannot be 0, not even at x = 0. Grid (1, 2) gives the slopes 20000, 33333, 60000 and
            // 100000.
            const std::int64_t corners[4][2] = {{1000 * y - 500, 1000 * x + 500},
                                                {1000 * y - 500, 1000 * x - 500},
                                                {1000 * y + 500, 1000 * x + 500},
                                                {1000 * y + 500, 1000 * x - 500}};
            for (const auto &corner : corners) {
                const std::int64_t m = SLOPE_SCALE * corner[0] / corner[1];
                // Grid (1, 1) yields 33333, 100000 twice and 300000. The first two values are
                // recorded once each; 300000 lies outside the octant and only widens the grid's
                // range.
                if (m > 0 && m <= SLOPE_SCALE) {
                    bool known = false;
                    for (int i = 0; i < slope_count; i++) known = known || view_slopes[i] == m;
                    if (!known) {
                        if (slope_count >= VIEW_SLOPE_COUNT) {
                            terminate_program_format("LOSの傾斜が多すぎる(%d)！", VIEW_SLOPE_COUNT);
                        }
                        view_slopes[slope_count++] = static_cast<std::int32_t>(m);
                    }
                }
                ranges[y][x].min = std::min(ranges[y][x].min, m);
                ranges[y][x].max = std::max(ranges[y][x].max, m);
            }
        }
    }
    if (grid_count < VIEW_TABLE_ROWS) {
        terminate_program_format("場所が少なすぎる(%d < %d)！", grid_count, VIEW_TABLE_ROWS);
    }
    if (slope_count < VIEW_SLOPE_COUNT) {
        terminate_program_format("LOSの傾斜が少なすぎる(%d < %d)！", slope_count, VIEW_SLOPE_COUNT);
    }

    // The count checks come first, so the whole array is filled and no leftover zero is sorted in
    // among the slopes.
    std::sort(view_slopes, view_slopes + VIEW_SLOPE_COUNT);

    // Step 4: rows in breadth-first order from (0, 0). A grid is appended only when it is
    // not the row appended last; the order of the walk makes that enough.
    std::fill(view_table, view_table + VIEW_TABLE_ROWS, view_table_entry{});
    int rows = 1;
    view_table[0].y = 0;
    view_table[0].x = 0;
    // The table is its own queue: the loop reads row r while the body appends children at the end,
    // and it stops when the last rows have no child left within the radius.
    for (int r = 0; r < rows; r++) {
        view_table_entry &entry = view_table[r];
        const int y = entry.y;
        const int x = entry.x;
        for (int o = 0; o < VIEW_OCTANTS; o++) {
            const int dy = OCTANT_FACTORS[o][0] * y + OCTANT_FACTORS[o][1] * x;
            const int dx = OCTANT_FACTORS[o][2] * y + OCTANT_FACTORS[o][3] * x;
            entry.offset_y[o] = static_cast<std::int8_t>(dy);
            entry.offset_x[o] = static_cast<std::int8_t>(dx);
            // The cast wraps negative sums to 16 bits: a step of (-1, +2) is -254 and is stored as
            // 65282.
            entry.grid_offsets[o] = static_cast<std::uint16_t>(dy * 256 + dx);
        }
        if (r > 0) {
            for (int i = 0; i < VIEW_SLOPE_COUNT; i++) {
                // Both comparisons are strict, so a slope that merely touches a corner does not
                // pass through the grid. That is why (0, 1) lacks the slope 100000 while (1, 1)
                // has it.
                if (view_slopes[i] > ranges[y][x].min && view_slopes[i] < ranges[y][x].max) {
                    // Slope 40 goes to word 2, bit 8; the last one, 125, to word 0, bit 29, which
                    // is why the first word of ALL_SLOPES has only 30 bits set.
                    entry.slope_bits[3 - i / 32] |= 1u << (i % 32);
                }
            }
            // On the diagonal the centre is 100000, the last slope, so one index is enough. On the
            // axis it is 0, below every slope, and both indices become 0, the shallowest slope.
            const std::int64_t centre = x == 0 ? SLOPE_SCALE : SLOPE_SCALE * y / x;
            int below = -1, above = -1, equal = -1;
            for (int i = 0; i < VIEW_SLOPE_COUNT; i++) {
                if (view_slopes[i] == centre) equal = i;
                if (view_slopes[i] < centre) below = i;
                if (view_slopes[i] > centre && above < 0) above = i;
            }
            if (equal >= 0) {
                entry.slope_index[0] = static_cast<byte>(equal);
                entry.slope_index[1] = 0;
            } else {
                entry.slope_index[0] = static_cast<byte>(below < 0 ? 0 : below);
                entry.slope_index[1] = static_cast<byte>(above < 0 ? 0 : above);
            }
        }
        const int children[2][2] = {{y, x + 1}, {y + 1, x + 1}};
        // 0 can mean "no child" because row 0 is the origin, which is never anyone's child.
        byte next[2] = {0, 0};
        for (int c = 0; c < 2; c++) {
            const int cy = children[c][0];
            const int cx = children[c][1];
            if (measure_grid_distance(0, 0, cy, cx) > VIEW_RADIUS) continue;
            // Neighbouring parents share a child. Row 1, (0, 1), appends (0, 2) and (1, 2) as rows
            // 3 and 4; row 2, (1, 1), then finds (1, 2) already last, reuses row 4 and appends (2,
            // 2) as row 5.
            const view_table_entry &last = view_table[rows - 1];
            if (last.y != cy || last.x != cx) {
                if (rows >= VIEW_TABLE_ROWS) {
                    terminate_program_format("場所が多すぎる(%d >= %d)！", rows, VIEW_TABLE_ROWS);
                }
                view_table[rows].y = static_cast<byte>(cy);
                view_table[rows].x = static_cast<byte>(cx);
                rows++;
            }
            next[c] = static_cast<byte>(rows - 1);
        }
        // On the diagonal both links lead to (y + 1, x + 1). The grid (y, x + 1) is still reached,
        // as the second child of (y - 1, x); at the origin it is row 1, where the walk starts
        // anyway.
        entry.next_0 = y == x ? next[1] : next[0];
        entry.next_1 = next[1];
        entry.distance = static_cast<byte>(measure_grid_distance(0, 0, y, x));
        entry.axis = static_cast<byte>(y == 0 ? x : (x == 0 || x == y) ? y : 0);
    }

    // Step 5: the two rows next to the origin must hold every slope between them.
    std::uint32_t cover[4];
    // Row 1 holds every slope but 100000 and row 2 all those above 33333. The walk starts from
    // these two rows alone, so a slope missing from both could never be followed.
    for (int w = 0; w < 4; w++) cover[w] = view_table[1].slope_bits[w] | view_table[2].slope_bits[w];
    if (rows != VIEW_TABLE_ROWS || cover[0] != ALL_SLOPES[0] || cover[1] != ALL_SLOPES[1] ||
        cover[2] != ALL_SLOPES[2] || cover[3] != ALL_SLOPES[3]) {
        terminate_program("不正なビットマスクです！");
    }
    return 0;
}

// Works from the view list alone, so a marked grid that is not on the list keeps its marks. Glow,
// memory and the other bits of the grid stay as they are.
void clear_view_marks()
{
    const std::uint16_t marks = GRID_LINE_OF_FIRE | GRID_SEEN | GRID_IN_VIEW;
    for (int i = 0; i < level_map.view_count; i++) {
        const int y = packed_grid_y(level_map.view_grids[i]);
        const int x = packed_grid_x(level_map.view_grids[i]);
        level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~marks);
        redraw_grid(y, x);
    }
    level_map.view_count = 0;
}

// Rebuilds all marks from nothing and then compares them with the previous ones, so that only
// grids whose seen state changed are drawn. Terrain, glow and light radius are read as they stand
// at the call.
void recompute_view()
{
    const std::uint16_t view_marks = GRID_LINE_OF_FIRE | GRID_SEEN | GRID_IN_VIEW;
    const int py = player->grid_y;
    const int px = player->grid_x;

    // Step 1: what was seen is kept aside with the temporary mark.
    level_map.old_seen_count = 0;
    for (int i = 0; i < level_map.view_count; i++) {
        const std::uint16_t grid = level_map.view_grids[i];
        std::uint16_t &info = level_map.grid_info[packed_grid_y(grid)][packed_grid_x(grid)];
        // GRID_SEEN is about to be cleared, so the temporary mark is what tells step 7 that the
        // grid was seen before.
        if ((info & GRID_SEEN) && level_map.old_seen_count < VIEW_LIST_SIZE) {
            level_map.old_seen_grids[level_map.old_seen_count++] = grid;
            info |= GRID_TEMP_MARK;
        }
        info &= static_cast<std::uint16_t>(~view_marks);
    }
    level_map.view_count = 0;

    if (!check_grid_in_level(py, px)) return;

    // Step 2: the radius of the player's light, counting the player's own grid.
    int radius = player->light_radius;
    // The walk tests distance < radius, so a light radius of 2 becomes 3 and lights distances up
    // to 2. No light stays 0, which no distance is below.
    if (radius > 0) radius++;

    // Step 3: monsters that carry light show the grids around them.
    if (monster_list && monster_info && game_limits) {
        // Slot 0 is not a monster, and a race outside the table is skipped before it can index
        // monster_info. This step runs before the walk, which must therefore leave grids already
        // in view as they are.
        for (int m = 1; m < monster_high_mark; m++) {
            const monster_instance &monster = monster_list[m];
            if (monster.race <= 0 || monster.race >= game_limits->monster_count) continue;
            if (!(monster_info[monster.race].flags[1] & RF2_HAS_LITE)) continue;
            for (int y = monster.y - 1; y <= monster.y + 1; y++) {
                for (int x = monster.x - 1; x <= monster.x + 1; x++) {
                    if (!check_grid_in_level(y, x)) continue;
                    if (measure_grid_distance(py, px, y, x) > VIEW_RADIUS) continue;
                    // A monster's light shows a grid only where the player has a line of sight to
                    // it, since the slopes are not consulted here.
                    if (!test_line_of_sight(py, px, y, x)) continue;
                    std::uint16_t &info = level_map.grid_info[y][x];
                    if (!(info & GRID_IN_VIEW)) add_to_view_list(y, x);
                    info |= GRID_IN_VIEW | GRID_SEEN;
                }
            }
        }
    }

    // Step 4: the player's own grid.
    {
        std::uint16_t &info = level_map.grid_info[py][px];
        if (!(info & GRID_IN_VIEW)) add_to_view_list(py, px);
        // Without light on an unlit grid the player's own square is in view but not seen.
        if (radius < 1 && !(info & GRID_GLOWING)) {
            info |= GRID_IN_VIEW | GRID_LINE_OF_FIRE;
        } else {
            info |= GRID_IN_VIEW | GRID_SEEN | GRID_LINE_OF_FIRE;
        }
    }

    // Step 5: each octant, row by row while any slope through the row is still open.
    for (int o = 0; o < VIEW_OCTANTS; o++) {
        // Closed slopes belong to one octant, so each octant starts with all of them open.
        std::uint32_t open[4] = {ALL_SLOPES[0], ALL_SLOPES[1], ALL_SLOPES[2], ALL_SLOPES[3]};
        byte queue[VIEW_TABLE_ROWS];
        int head = 0, tail = 0;
        // Row 0, the player's grid, is done already; the walk starts from (0, 1) and (1, 1), which
        // together hold every slope.
        queue[tail++] = 1;
        queue[tail++] = 2;
        // Two neighbouring rows can name the same child one after the other; remembering the last
        // one queued keeps it from being walked twice.
        int last_queued = 0;
        while (head < tail) {
            const view_table_entry &row = view_table[queue[head++]];
            if (!slopes_meet(row.slope_bits, open)) continue;
            const int y = py + row.offset_y[o];
            const int x = px + row.offset_x[o];
            if (!check_grid_in_level(y, x)) {
                // Past the level's edge nothing is seen, and nothing beyond it either.
                for (int w = 0; w < 4; w++) open[w] &= ~row.slope_bits[w];
                continue;
            }
            std::uint16_t &info = level_map.grid_info[y][x];
            const int first = row.slope_index[0];
            const int second = row.slope_index[1];
            // A grid is in the line of fire while a slope at its centre is open. The test comes
            // before the in-view checks, so a grid already listed by another octant or by a
            // monster's light can still gain the mark.
            if (check_view_slope_bit(open, first) || (second && second != first && check_view_slope_bit(open, second))) {
                info |= GRID_LINE_OF_FIRE;
            }

            if (info & GRID_BLOCKS_SIGHT) {
                // The wall itself is still shown, but the slopes through it end here. A wall at
                // (0, 1) closes all slopes but 100000, so that octant goes on only along the
                // diagonal (1, 1), (2, 2) and so forth.
                for (int w = 0; w < 4; w++) open[w] &= ~row.slope_bits[w];
                if (info & GRID_IN_VIEW) continue;
                if (row.distance < radius) {
                    info |= GRID_IN_VIEW | GRID_SEEN;
                } else if (info & GRID_GLOWING) {
                    // A lit wall shows only when light falls on its face toward the player.
                    const int ny = y + (py > y ? 1 : py < y ? -1 : 0);
                    // One step from the wall toward the player. In the player's own row or column
                    // one of the three neighbours is the wall itself, which blocks sight and so
                    // cannot count as lit. Without this test the walls of a lit room would show
                    // from the dark side.
                    const int nx = x + (px > x ? 1 : px < x ? -1 : 0);
                    const std::uint16_t diagonal = level_map.grid_info[ny][nx];
                    const std::uint16_t same_row = level_map.grid_info[y][nx];
                    const std::uint16_t same_col = level_map.grid_info[ny][x];
                    const auto lit_open = [](std::uint16_t near) {
                        return (near & GRID_GLOWING) && !(near & GRID_BLOCKS_SIGHT);
                    };
                    if (lit_open(diagonal) || lit_open(same_row) || lit_open(same_col)) {
                        info |= GRID_IN_VIEW | GRID_SEEN;
                    } else {
                        info |= GRID_IN_VIEW;
                    }
                } else {
                    info |= GRID_IN_VIEW;
                }
                add_to_view_list(y, x);
                continue;
            }

            // Only an open grid queues its children. A grid behind a wall may still be queued by
            // an open neighbour, and the slope test then decides.
            if (row.next_0 && row.next_0 != last_queued && tail < VIEW_TABLE_ROWS) {
                queue[tail++] = row.next_0;
                last_queued = row.next_0;
            }
            if (row.next_1 && row.next_1 != last_queued && tail < VIEW_TABLE_ROWS) {
                queue[tail++] = row.next_1;
                last_queued = row.next_1;
            }
            // Keeps a grid already marked as seen, for instance by a monster's light, from being
            // listed again.
            if (info & GRID_IN_VIEW) continue;
            if (row.distance < radius || (info & GRID_GLOWING)) {
                info |= GRID_IN_VIEW | GRID_SEEN;
            } else {
                info |= GRID_IN_VIEW;
            }
            add_to_view_list(y, x);
        }
    }

    // Step 6: a blind player sees nothing.
    if (player->timed_effects[TIMED_BLIND] > 0) {
        // Only GRID_SEEN goes; the in-view and line-of-fire marks stay. It must happen before step
        // 7, so that a blind player remembers nothing new and the grids seen before are drawn
        // again.
        for (int i = 0; i < level_map.view_count; i++) {
            const std::uint16_t grid = level_map.view_grids[i];
            level_map.grid_info[packed_grid_y(grid)][packed_grid_x(grid)] &= static_cast<std::uint16_t>(~GRID_SEEN);
        }
    }

    // Step 7: what came into sight is remembered and drawn; what left it is drawn again.
    for (int i = 0; i < level_map.view_count; i++) {
        const int y = packed_grid_y(level_map.view_grids[i]);
        const int x = packed_grid_x(level_map.view_grids[i]);
        const std::uint16_t info = level_map.grid_info[y][x];
        // Needs the temporary marks, so this loop must finish before the next one clears them.
        if ((info & GRID_SEEN) && !(info & GRID_TEMP_MARK)) {
            memorize_grid(y, x);
            redraw_grid(y, x);
        }
    }
    for (int i = 0; i < level_map.old_seen_count; i++) {
        const int y = packed_grid_y(level_map.old_seen_grids[i]);
        const int x = packed_grid_x(level_map.old_seen_grids[i]);
        std::uint16_t &info = level_map.grid_info[y][x];
        info &= static_cast<std::uint16_t>(~GRID_TEMP_MARK);
        if (!(info & GRID_SEEN)) redraw_grid(y, x);
    }
    level_map.old_seen_count = 0;
}

// --- level-wide light and memory ---

namespace {

// Only sets request bits; nothing is recomputed or drawn here.
void request_level_redraw()
{
    player->pending_update |= UPDATE_MONSTERS | UPDATE_VIEW | UPDATE_FORGET_VIEW;
    player->pending_redraw |= REDRAW_MAP;
    player->pending_window |= WINDOW_OVERVIEW | WINDOW_MONSTER_LIST;
}

// Rubble lies within the range but does not count, so callers treat it like an open grid and
// handle its surroundings too.
bool is_wall_like(int feature)
{
    return feature >= FEAT_SECRET_DOOR && feature <= FEAT_PERMANENT_LAST && feature != FEAT_RUBBLE;
}

}  // namespace

void reveal_nearby_map()
{
    int rows, columns;
    // Without a panel size the area shrinks to the panel's corner and the random margins.
    if (!measure_map_panel(&rows, &columns)) {
        rows = 0;
        columns = 0;
    }
    const int terminal_rows = rows + 2;
    // Each edge moves outward by its own roll, so the mapped area varies from use to use. Clamping
    // to 1 and, exclusively, to the last row and column keeps the neighbours y ± 1 and x ± 1
    // inside the level without further checks.
    const int y1 = std::max(player->panel_row - 1 - pick_random_below(10), 1);
    const int y2 = std::min(player->panel_row + terminal_rows - 1 + pick_random_below(10), get_level_height() - 1);
    const int x1 = std::max(player->panel_col - 1 - pick_random_below(20), 1);
    const int x2 = std::min(player->panel_col + columns + 1 + pick_random_below(20), get_level_width() - 1);

    for (int y = y1; y < y2; y++) {
        for (int x = x1; x < x2; x++) {
            const int feature = level_map.feature[y][x];
            if (is_wall_like(feature) || feature >= 84) continue;
            // Everything but floor and hidden traps: doors and shop entrances belong on a map.
            if (feature > FEAT_HIDDEN_TRAP) level_map.grid_info[y][x] |= GRID_REMEMBERED;
            for (int ny = y - 1; ny <= y + 1; ny++) {
                for (int nx = x - 1; nx <= x + 1; nx++) {
                    const int near = level_map.feature[ny][nx];
                    // Walls are remembered only beside a grid that passed the test above, so solid
                    // rock stays unknown. Rubble is included here.
                    if (near >= FEAT_SECRET_DOOR && near <= FEAT_PERMANENT_LAST) {
                        level_map.grid_info[ny][nx] |= GRID_REMEMBERED;
                    }
                }
            }
        }
    }
    player->pending_redraw |= REDRAW_MAP;
    player->pending_window |= WINDOW_OVERVIEW;
}

namespace {

// Entries without a kind are empty, and objects carried by monsters are left alone, as they do not
// lie on the floor.
void mark_floor_objects(byte seen)
{
    if (!object_list) return;
    for (int o = 1; o < object_high_mark; o++) {
        object_instance &object = object_list[o];
        if (object.kind && !object.held_by_monster) object.marked = seen;
    }
}

}  // namespace

// Glow spreads from open grids to their eight neighbours, which lights the walls of rooms and
// corridors but not the rock behind them.
void light_whole_level()
{
    mark_floor_objects(1);
    // Plain floor is remembered only when view_perma_grids is on and view_torch_grids is off;
    // features above FEAT_HIDDEN_TRAP are remembered either way.
    const bool remember_floors = option_is_on(OPT_view_perma_grids) && !option_is_on(OPT_view_torch_grids);
    // The outermost rows and columns are never centres, so the neighbours need no bounds check.
    for (int y = 1; y < get_level_height() - 1; y++) {
        for (int x = 1; x < get_level_width() - 1; x++) {
            if (is_wall_like(level_map.feature[y][x])) continue;
            for (int ny = y - 1; ny <= y + 1; ny++) {
                for (int nx = x - 1; nx <= x + 1; nx++) {
                    std::uint16_t &info = level_map.grid_info[ny][nx];
                    info |= GRID_GLOWING;
                    if (level_map.feature[ny][nx] > FEAT_HIDDEN_TRAP || remember_floors) info |= GRID_REMEMBERED;
                }
            }
        }
    }
    request_level_redraw();
}

// Covers the level's border as well, since lighting can have marked it. Only memory is cleared;
// grids keep their glow.
void forget_whole_level()
{
    mark_floor_objects(0);
    for (int y = 0; y < get_level_height(); y++) {
        for (int x = 0; x < get_level_width(); x++) {
            level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
        }
    }
    request_level_redraw();
}

// The first pass sets every grid by the time of day, the second lights the surroundings of the
// shops. The order matters: at night the first pass would put out the light around the entrances.
void light_town_by_daytime(bool daytime)
{
    const bool perma = option_is_on(OPT_view_perma_grids);
    const int height = get_level_height();
    const int width = get_level_width();
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            std::uint16_t &info = level_map.grid_info[y][x];
            // Features from FEAT_GLYPH up stay lit and remembered by night as well.
            if (level_map.feature[y][x] >= FEAT_GLYPH) {
                info |= GRID_GLOWING | GRID_REMEMBERED;
            } else if (daytime) {
                info |= GRID_GLOWING;
                if (perma) info |= GRID_REMEMBERED;
            } else {
                info &= static_cast<std::uint16_t>(~GRID_GLOWING);
                if (perma) info &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
            }
        }
    }
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const int feature = level_map.feature[y][x];
            if (!is_shop_entrance_feature(feature)) continue;
            for (int ny = y - 1; ny <= y + 1; ny++) {
                for (int nx = x - 1; nx <= x + 1; nx++) {
                    // This pass visits the border too, so a neighbour may lie outside the level.
                    if (!check_grid_in_level(ny, nx)) continue;
                    level_map.grid_info[ny][nx] |= GRID_GLOWING;
                    if (perma) level_map.grid_info[ny][nx] |= GRID_REMEMBERED;
                }
            }
        }
    }
    request_level_redraw();
}
