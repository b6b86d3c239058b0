// Running: starting a run, the run test before every step (what stops it, and which
// way a corridor goes on) and the steps themselves, which are ordinary moves.
#include "player/running.h"

#include "core/message_line.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/movement.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

constexpr int TURN_ENERGY = 100;
constexpr int DEFAULT_RUN_STEPS = 1000;

// The eight directions going round counter-clockwise on screen, twice and a bit, so that
// ring[position + k] for k in -4..+3 never leaves the ring: +1 turns 45 degrees left,
// -1 45 degrees right.
constexpr int RUN_RING_SIZE = 17;
constexpr int run_direction_ring[RUN_RING_SIZE] = {1, 2, 3, 6, 9, 8, 7, 4, 1, 2, 3, 6, 9, 8, 7, 4, 1};
// Where each direction 1..9 stands in the ring (5 has no place).
constexpr int run_ring_position[10] = {0, 8, 9, 10, 7, 0, 11, 6, 5, 4};

int ring_at(int position) { return run_direction_ring[position]; }

bool is_diagonal(int direction) { return direction & 1; }

bool is_wall_feature(int feature) { return feature >= FEAT_SECRET_DOOR && feature <= FEAT_PERMANENT_LAST; }

// The neighbour of (y, x) in the direction, and whether it lies inside the level.
bool neighbour_of(int direction, int y, int x, int *ny, int *nx)
{
    *ny = y + direction_dy[direction];
    *nx = x + direction_dx[direction];
    return check_grid_in_level(*ny, *nx);
}

bool is_remembered(int y, int x) { return (level_map.grid_info[y][x] & GRID_REMEMBERED) != 0; }

// Something on the grid worth stopping for: a monster the player sees, or an object
// the player has noticed.
bool grid_holds_sight(int y, int x)
{
    const int m = level_map.monster_index[y][x];
    if (m > 0 && monster_list && m < monster_high_mark && monster_list[m].visible) return true;
    if (!object_list) return false;
    for (int o = get_first_object_at_grid(y, x); o != 0; o = get_next_object_in_pile(o)) {
        if (object_list[o].marked) return true;
    }
    return false;
}

// Whether a remembered feature is of no interest to a runner.
bool is_feature_ignored(int feature)
{
    switch (feature) {
    case FEAT_FLOOR:
    case FEAT_HIDDEN_TRAP:
    case FEAT_SECRET_DOOR:
    case FEAT_MAGMA:
    case FEAT_QUARTZ:
    case FEAT_MAGMA_HIDDEN_TREASURE:
    case FEAT_QUARTZ_HIDDEN_TREASURE:
        return true;
    case FEAT_OPEN_DOOR:
    case FEAT_BROKEN_DOOR:
        return option_is_on(OPT_run_ignore_doors);
    case FEAT_UP_STAIRCASE:
    case FEAT_DOWN_STAIRCASE:
    case FEAT_UP_SHAFT:
    case FEAT_DOWN_SHAFT:
        return option_is_on(OPT_run_ignore_stairs);
    default:
        return feature >= FEAT_GRANITE && feature <= FEAT_PERMANENT_LAST;
    }
}

// In the open: a change in the wall pattern on either side ends the run.
bool open_area_pattern_breaks(int position, int width)
{
    const int py = player->grid_y, px = player->grid_x;
    for (int k = -width; k <= width; k++) {
        if (k == 0) continue;
        const bool wall = is_known_wall_toward(ring_at(position + k), py, px);
        // k < 0 looks to the right, k > 0 to the left.
        const bool wall_side = k < 0 ? player->run_wall_right : player->run_wall_left;
        const bool other_side = k < 0 ? player->run_wall_left : player->run_wall_right;
        if (!wall && wall_side) return true;
        if (wall && other_side) return true;
    }
    return false;
}

// In a corridor: picks the next direction from the openings found, or stops.
bool corridor_choice_stops(int option, int second_option, int check_direction)
{
    if (option == 0) return true;
    if (second_option == 0) {
        player->run_direction = player->run_previous_direction = static_cast<std::int16_t>(option);
        return false;
    }
    const bool use_corners = option_is_on(OPT_run_use_corners);
    const bool cut_corners = option_is_on(OPT_run_cut_corners);
    if (use_corners && !cut_corners) {
        player->run_direction = static_cast<std::int16_t>(option);
        player->run_previous_direction = static_cast<std::int16_t>(second_option);
        return false;
    }
    int hy = 0, hx = 0;
    neighbour_of(option, player->grid_y, player->grid_x, &hy, &hx);
    if (is_known_wall_toward(option, hy, hx) && is_known_wall_toward(check_direction, hy, hx)) {
        // A corner seen to be closed off: go round it, or cut across it.
        player->run_direction = static_cast<std::int16_t>(cut_corners ? second_option : option);
        player->run_previous_direction = static_cast<std::int16_t>(second_option);
        return false;
    }
    // Perhaps a corner, perhaps a junction or a room: only an unseen one may be a corner.
    if (use_corners && is_unseen_toward(option, hy, hx) && is_unseen_toward(second_option, hy, hx)) {
        player->run_direction = static_cast<std::int16_t>(option);
        player->run_previous_direction = static_cast<std::int16_t>(second_option);
        return false;
    }
    return true;
}

void take_run_step()
{
    player->run_steps--;
    // A run that ends by its count keeps no reduced light.
    if (player->run_steps == 0) player->pending_update |= UPDATE_LIGHT_RADIUS;
    player->energy_used = TURN_ENERGY;
    step_player_in_direction(player->run_direction, false);
}

}  // namespace

bool is_known_wall_toward(int direction, int y, int x)
{
    int ny = 0, nx = 0;
    if (!neighbour_of(direction, y, x, &ny, &nx)) return false;
    return is_remembered(ny, nx) && is_wall_feature(level_map.feature[ny][nx]);
}

bool is_unseen_toward(int direction, int y, int x)
{
    int ny = 0, nx = 0;
    if (!neighbour_of(direction, y, x, &ny, &nx)) return true;
    return !is_remembered(ny, nx);
}

void start_run(int direction)
{
    const int i = run_ring_position[direction];
    const int py = player->grid_y, px = player->grid_x;
    const int ay = py + direction_dy[direction], ax = px + direction_dx[direction];

    player->run_direction = player->run_previous_direction = static_cast<std::int16_t>(direction);
    player->run_in_open = 1;
    player->run_wall_left = player->run_wall_right = 0;

    bool left_beside = false, left_ahead = false, right_beside = false, right_ahead = false;
    if (is_known_wall_toward(ring_at(i + 1), py, px)) {
        left_beside = true;
    } else if (is_known_wall_toward(ring_at(i + 1), ay, ax)) {
        left_ahead = true;
    }
    if (is_known_wall_toward(ring_at(i - 1), py, px)) {
        right_beside = true;
    } else if (is_known_wall_toward(ring_at(i - 1), ay, ax)) {
        right_ahead = true;
    }
    player->run_wall_left = (left_beside || left_ahead) ? 1 : 0;
    player->run_wall_right = (right_beside || right_ahead) ? 1 : 0;
    if (!player->run_wall_left || !player->run_wall_right) return;

    // Walls on both sides: a corridor, whose first bend may already be in sight.
    player->run_in_open = 0;
    if (is_diagonal(direction)) {
        if (left_ahead && !right_ahead) {
            player->run_previous_direction = static_cast<std::int16_t>(ring_at(i - 1));
        } else if (right_ahead && !left_ahead) {
            player->run_previous_direction = static_cast<std::int16_t>(ring_at(i + 1));
        }
    } else if (is_known_wall_toward(direction, ay, ax)) {
        if (left_beside && !right_beside) {
            player->run_previous_direction = static_cast<std::int16_t>(ring_at(i - 2));
        } else if (right_beside && !left_beside) {
            player->run_previous_direction = static_cast<std::int16_t>(ring_at(i + 2));
        }
    }
}

bool run_test()
{
    const int previous = player->run_previous_direction;
    if (previous < 1 || previous > 9 || previous == 5) return true;
    const int i = run_ring_position[previous];
    const int width = is_diagonal(previous) ? 2 : 1;
    const int py = player->grid_y, px = player->grid_x;
    int option = 0, second_option = 0, check_direction = 0;

    for (int k = -width; k <= width; k++) {
        const int n = ring_at(i + k);
        int gy = 0, gx = 0;
        if (!neighbour_of(n, py, px, &gy, &gx)) continue;
        if (grid_holds_sight(gy, gx)) return true;
        const bool remembered = is_remembered(gy, gx);
        if (remembered && !is_feature_ignored(level_map.feature[gy][gx])) return true;

        if (!remembered || !check_grid_blocks_sight(gy, gx)) {
            if (player->run_in_open) continue;
            if (option == 0) {
                option = n;
            } else if (second_option != 0 || ring_at(i + k - 1) != option) {
                // A third opening, or two that do not touch: a junction.
                return true;
            } else if (is_diagonal(n)) {
                check_direction = ring_at(i + k - 2);
                second_option = n;
            } else {
                check_direction = ring_at(i + k + 1);
                second_option = option;
                option = n;
            }
        } else if (player->run_in_open) {
            if (k < 0) player->run_wall_right = 1;
            if (k > 0) player->run_wall_left = 1;
        }
    }

    if (player->run_in_open) {
        if (open_area_pattern_breaks(i, width)) return true;
    } else if (corridor_choice_stops(option, second_option, check_direction)) {
        return true;
    }
    return is_known_wall_toward(player->run_direction, py, px);
}

void start_running_command()
{
    if (player->timed_effects[TIMED_CONFUSED]) {
        show_message("混乱していて走れない！");
        return;
    }
    int direction = 0;
    if (!prompt_step_direction(&direction)) return;
    if (!check_walk_blocked(player->grid_y + direction_dy[direction], player->grid_x + direction_dx[direction])) {
        return;
    }
    advance_run(direction);
}

void advance_run(int direction)
{
    if (direction) {
        if (direction < 1 || direction > 9 || direction == 5) return;
        start_run(direction);
        player->run_steps = static_cast<std::int16_t>(player->command_argument ? player->command_argument
                                                                                : DEFAULT_RUN_STEPS);
        player->pending_update |= UPDATE_LIGHT_RADIUS;
    } else if (run_test()) {
        interrupt_player_action(0, 0);
        return;
    }
    take_run_step();
}
