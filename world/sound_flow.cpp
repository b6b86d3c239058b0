// The two sound-flow maps and the scent map, stored in level_map. A flow value is the
// number of steps from where the player was, offset by the map's budget, so that an
// update can renumber the grids near the player without touching the rest.
#include "world/sound_flow.h"

#include <cstdint>

#include "monsters/monster_list.h"
#include "player/player_state.h"
#include "world/world_state.h"

namespace {

constexpr int ERASE_STEPS = 56;
constexpr int FILL_STEPS = 55;
constexpr int REBUILD_DISTANCE = 15;   // a player this far from the centre starts afresh
constexpr int UPDATE_MARGIN = 5;

// Map 0 flows through closed and secret doors; map 1 only through open ground.
bool is_passable_for_map(int map, int feature)
{
    if (feature > FEAT_PERMANENT_LAST) return true;
    return map == 0 ? feature <= FEAT_SECRET_DOOR : feature < FEAT_CLOSED_DOOR_FIRST;
}

// A monster that hears the player anew stops heading for its old goal.
void forget_monster_target(int y, int x)
{
    const int m = level_map.monster_index[y][x];
    if (m <= 0 || !monster_list || m >= monster_high_mark) return;
    monster_instance &monster = monster_list[m];
    if (monster.target_x) {
        monster.target_y = 0;
        monster.target_x = 0;
    }
}

// The frontiers of the breadth-first spreads: never more than the grids of a level.
std::uint16_t frontier_a[LEVEL_MAX_HEIGHT * LEVEL_MAX_WIDTH];
std::uint16_t frontier_b[LEVEL_MAX_HEIGHT * LEVEL_MAX_WIDTH];

// One spread over a flow map, and what its grids do.
struct flow_spread_record {
    sound_flow_map_record *flow;
    int map;        // numbering: the map whose kind of flow decides what passes
    bool rebuild;   // numbering: write empty grids, not erased ones
    bool done;      // set by a grid: the spread ends with the step in progress
};

// Spreads outward from (y, x) step by step, at most step_limit steps: visit is asked at
// each neighbour of the grids the step before took, and the grids it takes make the next
// step's frontier. Each grid is taken once at most, because visit changes its value.
// The steps taken.
int spread_from_grid(flow_spread_record &spread, int y, int x, int step_limit,
                     bool (*visit)(flow_spread_record &spread, int y, int x, int step))
{
    std::uint16_t *frontier = frontier_a;
    std::uint16_t *next = frontier_b;
    int count = 0;
    frontier[count++] = pack_grid(y, x);
    int steps = 0;
    while (count > 0 && steps < step_limit && !spread.done) {
        steps++;
        int next_count = 0;
        for (int i = 0; i < count; i++) {
            const int fy = packed_grid_y(frontier[i]);
            const int fx = packed_grid_x(frontier[i]);
            for (int d : keypad_neighbours) {
                const int ny = fy + direction_dy[d];
                const int nx = fx + direction_dx[d];
                if (!check_grid_in_level(ny, nx)) continue;
                if (visit(spread, ny, nx, steps)) next[next_count++] = pack_grid(ny, nx);
            }
        }
        std::uint16_t *swap = frontier;
        frontier = next;
        next = swap;
        count = next_count;
    }
    return steps;
}

// Erasing: every valued grid is marked as erased, out to the grid of the last update.
bool erase_grid(flow_spread_record &spread, int y, int x, int)
{
    sound_flow_map_record &flow = *spread.flow;
    byte &value = flow.values[y][x];
    if (value == 0 || value == SOUND_FLOW_ERASED) return false;
    value = SOUND_FLOW_ERASED;
    if (y == flow.last_update_y && x == flow.last_update_x) spread.done = true;
    return true;
}

// Numbering: an update writes only erased grids; a rebuild writes empty grids that the
// map's kind of flow can pass.
bool number_grid(flow_spread_record &spread, int y, int x, int step)
{
    byte &old = spread.flow->values[y][x];
    if (spread.rebuild) {
        if (old != 0) return false;
        if ((level_map.grid_info[y][x] & GRID_BLOCKS_SIGHT) && !is_passable_for_map(spread.map, level_map.feature[y][x])) {
            return false;
        }
    } else if (old != SOUND_FLOW_ERASED) {
        return false;
    }
    old = static_cast<byte>(spread.flow->budget + step);
    forget_monster_target(y, x);
    return true;
}

// Marks every valued grid around the player as erased, out to the grid of the last
// update; the number of steps it took.
int erase_around_player(sound_flow_map_record &flow, int py, int px)
{
    flow_spread_record spread = {&flow, 0, false, false};
    return spread_from_grid(spread, py, px, ERASE_STEPS, erase_grid);
}

// Numbers the grids outward from the player.
void fill_from_player(sound_flow_map_record &flow, int map, bool rebuild, int py, int px)
{
    flow.values[py][px] = static_cast<byte>(flow.budget);
    flow_spread_record spread = {&flow, map, rebuild, false};
    spread_from_grid(spread, py, px, FILL_STEPS, number_grid);
}

}  // namespace

void spread_sound_flow(bool force_rebuild, int map)
{
    if (map < 0 || map > 1) return;
    const int py = player->grid_y;
    const int px = player->grid_x;
    if (!check_grid_in_level(py, px)) return;
    sound_flow_map_record &flow = level_map.sound_flow[map];

    bool rebuild = force_rebuild || flow.values[py][px] == 0;
    if (!rebuild && measure_grid_distance(py, px, flow.centre_y, flow.centre_x) >= REBUILD_DISTANCE) rebuild = true;
    if (!rebuild) {
        const int moved = measure_grid_distance(py, px, flow.last_update_y, flow.last_update_x);
        if (flow.budget - moved - UPDATE_MARGIN <= 0) {
            rebuild = true;
        } else if (moved < UPDATE_MARGIN && test_line_of_sight(py, px, flow.last_update_y, flow.last_update_x)) {
            return;
        } else {
            flow.budget -= erase_around_player(flow, py, px);
            // A budget of 0 would give the player's grid the value that means none.
            if (flow.budget <= 0) {
                rebuild = true;
            } else {
                flow.last_update_y = py;
                flow.last_update_x = px;
                fill_from_player(flow, map, false, py, px);
                return;
            }
        }
    }

    flow.budget = SOUND_FLOW_BUDGET;
    flow.centre_y = flow.last_update_y = py;
    flow.centre_x = flow.last_update_x = px;
    for (int y = 0; y < get_level_height(); y++) {
        for (int x = 0; x < get_level_width(); x++) flow.values[y][x] = 0;
    }
    fill_from_player(flow, map, true, py, px);
}

void update_scent_map()
{
    const int py = player->grid_y;
    const int px = player->grid_x;

    // The clock runs down; when it wraps, recent stamps move up with it and old ones go.
    level_map.scent_clock--;
    if (level_map.scent_clock <= 0) {
        for (int y = 0; y < get_level_height(); y++) {
            for (int x = 0; x < get_level_width(); x++) {
                byte &stamp = level_map.scent[y][x];
                if (!stamp) continue;
                stamp = stamp < 51 ? static_cast<byte>(stamp + 200) : 0;
            }
        }
        level_map.scent_clock = SCENT_CLOCK_START;
    }

    if (!check_grid_in_level(py, px)) return;
    const int half = SCENT_PATTERN_SIZE / 2;
    for (int dy = -half; dy <= half; dy++) {
        for (int dx = -half; dx <= half; dx++) {
            const int offset = scent_pattern[dy + half][dx + half];
            if (offset == SCENT_NOT_STAMPED) continue;
            const int y = py + dy;
            const int x = px + dx;
            if (!check_grid_in_level(y, x)) continue;
            if (level_map.grid_info[y][x] & GRID_BLOCKS_SIGHT) continue;
            if (!test_line_of_sight(py, px, y, x)) continue;
            level_map.scent[y][x] = static_cast<byte>(offset + level_map.scent_clock);
        }
    }
}
