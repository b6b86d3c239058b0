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

constexpr int NEIGHBOUR_Y[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int NEIGHBOUR_X[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// The frontiers of the breadth-first spreads: never more than the grids of a level.
std::uint16_t frontier_a[LEVEL_MAX_HEIGHT * LEVEL_MAX_WIDTH];
std::uint16_t frontier_b[LEVEL_MAX_HEIGHT * LEVEL_MAX_WIDTH];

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

// Marks every valued grid around the player as erased, out to the grid of the last
// update; the number of steps it took.
int erase_around_player(sound_flow_map_record &flow, int py, int px)
{
    std::uint16_t *frontier = frontier_a;
    std::uint16_t *next = frontier_b;
    int count = 0;
    frontier[count++] = pack_grid(py, px);
    int steps = 0;
    bool reached = false;
    while (count > 0 && steps < ERASE_STEPS && !reached) {
        steps++;
        int next_count = 0;
        for (int i = 0; i < count; i++) {
            const int y = packed_grid_y(frontier[i]);
            const int x = packed_grid_x(frontier[i]);
            for (int d = 0; d < 8; d++) {
                const int ny = y + NEIGHBOUR_Y[d];
                const int nx = x + NEIGHBOUR_X[d];
                if (!check_grid_in_level(ny, nx)) continue;
                byte &value = flow.values[ny][nx];
                if (value == 0 || value == SOUND_FLOW_ERASED) continue;
                value = SOUND_FLOW_ERASED;
                next[next_count++] = pack_grid(ny, nx);
                if (ny == flow.last_update_y && nx == flow.last_update_x) reached = true;
            }
        }
        std::uint16_t *swap = frontier;
        frontier = next;
        next = swap;
        count = next_count;
    }
    return steps;
}

// Numbers the grids outward from the player. An update writes only erased grids; a
// rebuild writes empty grids that the map's kind of flow can pass.
void fill_from_player(sound_flow_map_record &flow, int map, bool rebuild, int py, int px)
{
    std::uint16_t *frontier = frontier_a;
    std::uint16_t *next = frontier_b;
    int count = 0;
    flow.values[py][px] = static_cast<byte>(flow.budget);
    frontier[count++] = pack_grid(py, px);
    for (int step = 1; step <= FILL_STEPS && count > 0; step++) {
        const byte value = static_cast<byte>(flow.budget + step);
        int next_count = 0;
        for (int i = 0; i < count; i++) {
            const int y = packed_grid_y(frontier[i]);
            const int x = packed_grid_x(frontier[i]);
            for (int d = 0; d < 8; d++) {
                const int ny = y + NEIGHBOUR_Y[d];
                const int nx = x + NEIGHBOUR_X[d];
                if (!check_grid_in_level(ny, nx)) continue;
                byte &old = flow.values[ny][nx];
                if (rebuild) {
                    if (old != 0) continue;
                    if ((level_map.grid_info[ny][nx] & GRID_BLOCKS_SIGHT) &&
                        !is_passable_for_map(map, level_map.feature[ny][nx])) {
                        continue;
                    }
                } else if (old != SOUND_FLOW_ERASED) {
                    continue;
                }
                old = value;
                forget_monster_target(ny, nx);
                next[next_count++] = pack_grid(ny, nx);
            }
        }
        std::uint16_t *swap = frontier;
        frontier = next;
        next = swap;
        count = next_count;
    }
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
