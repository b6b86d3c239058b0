// A monster's one-grid step towards its destination: the direction and its side
// directions in a fixed order, the entry chances, the view rules of fleeing monsters,
// sidesteps towards a target and the stagger of confused monsters. Owns
// side_direction_table.
#include "monsters/monster_steps.h"

#include <cstdlib>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "monsters/monster_movement.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monsters_state.h"
#include "player/movement.h"
#include "player/player_state.h"
#include "world/world_state.h"

// Chooses a grid for the caller to use and never moves the monster itself. choose_monster_step
// settles an adjacent destination directly; otherwise aim_step picks a row and order from this
// table, the eight neighbours are rated with rate_monster_entry, and roll_step decides whether the
// chosen one succeeds. A fleeing monster with a target may get its grid from
// find_sidestep_toward_target instead. Along the way the monster can be changed: it may turn to
// fight, drop its target or be stunned by stagger_into_obstacle.
const int side_direction_table[10][SIDE_DIRECTION_SETS][8] = {
    {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 4, 2, 7, 3, 8, 6, 9}, {1, 2, 4, 3, 7, 6, 8, 9}},
    {{2, 1, 3, 4, 6, 7, 9, 8}, {2, 3, 1, 6, 4, 9, 7, 8}},
    {{3, 2, 6, 1, 9, 4, 8, 7}, {3, 6, 2, 9, 1, 8, 4, 7}},
    {{4, 7, 1, 8, 2, 9, 3, 6}, {4, 1, 7, 2, 8, 3, 9, 6}},
    {{5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5}},
    {{6, 3, 9, 2, 8, 1, 7, 4}, {6, 9, 3, 8, 2, 7, 1, 4}},
    {{7, 8, 4, 9, 1, 6, 2, 3}, {7, 4, 8, 1, 9, 2, 6, 3}},
    {{8, 9, 7, 6, 4, 3, 1, 2}, {8, 7, 9, 4, 6, 1, 3, 2}},
    {{9, 6, 8, 3, 7, 2, 4, 1}, {9, 8, 6, 7, 3, 4, 2, 1}},
};

namespace {

constexpr int CLEAR_STEP_CHANCE = 80;    // the straight step is taken at once from here
constexpr int SIDE_STEP_CHANCE = 50;     // the two nearest side steps may be taken from here
constexpr int FLEE_OUT_OF_VIEW_CHANCE = 40;
constexpr int STAGGER_CHANCE = 25;       // a confused monster may stagger at this chance or below
constexpr int STAGGER_STUN = 3;
constexpr int STAGGER_STUN_LIMIT = 5;

int sign_of(int v) { return (v > 0) - (v < 0); }

std::uint16_t info_at(int y, int x) { return level_map.grid_info[y][x]; }
bool in_view(int y, int x) { return (info_at(y, x) & GRID_IN_VIEW) != 0; }
bool is_seen_grid(int y, int x) { return (info_at(y, x) & GRID_SEEN) != 0; }
bool is_player_grid(int y, int x) { return y == player->grid_y && x == player->grid_x; }

bool is_adjacent(int y1, int x1, int y2, int x2)
{
    // The same grid is not adjacent to itself, hence the test that at least one difference is not
    // zero.
    const int dy = std::abs(y1 - y2), dx = std::abs(x1 - x2);
    return (dy | dx) != 0 && dy <= 1 && dx <= 1;
}

// The main direction towards the offset and the side-direction set to try it with.
void aim_step(int dy, int dx, int *direction, int *set)
{
    const int ady = std::abs(dy), adx = std::abs(dx);
    bool prefer_second, tie;
    if (ady > 2 * adx) {
        *direction = dy < 0 ? 8 : 2;
        prefer_second = *direction == 8 ? dx < 0 : dx > 0;
        tie = dx == 0;
    } else if (adx > 2 * ady) {
        *direction = dx < 0 ? 4 : 6;
        prefer_second = *direction == 4 ? dy > 0 : dy < 0;
        tie = dy == 0;
    } else {
        *direction = dy < 0 ? (dx < 0 ? 7 : 9) : (dx < 0 ? 1 : 3);
        // In rows 9 and 1 set 1 tries the vertical side first, in rows 7 and 3 the horizontal one,
        // so the comparison flips. For dy = -3, dx = 2 this gives 9 with set 1, and 8 is tried
        // next.
        prefer_second = (*direction == 9 || *direction == 1) ? adx < ady : ady < adx;
        tie = ady == adx;
    }
    // With neither side nearer, the parity of the game turn picks the set, so no side is favoured
    // for good.
    if (tie) *set = (game_turn % 2 == 0) ? 1 : 0;
    else *set = prefer_second ? 1 : 0;
}

// The last rule of every step: a confused monster may blunder, and a chance below 100
// may fail.
bool roll_step(int monster, int y, int x, int chance)
{
    if (monster_list[monster].confusion && chance <= STAGGER_CHANCE) {
        // Blundering does not use up the step: with a chance of 1 to 25 the roll below still
        // follows.
        if (pick_random_below(5) == 0) stagger_into_obstacle(monster, y, x);
        if (chance == 0) return false;
    }
    return chance >= 100 || chance >= 1 + pick_random_below(100);
}

}  // namespace

// On false, *y and *x are left as they came in and *bash is false. On true, they hold the grid to
// enter.
bool choose_monster_step(int monster, int *y, int *x, bool flee, bool *bash)
{
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    *bash = false;
    if (!race) return false;
    const bool confused = m.confusion != 0;

    if (!flee && is_adjacent(m.y, m.x, *y, *x)) {
        bool door_bash = false;
        const int chance = rate_monster_entry(monster, *y, *x, &door_bash);
        // An unconfused monster with less than 50 falls through to the search below, which may
        // find a better way round. A confused one is always settled here.
        if (confused || chance >= SIDE_STEP_CHANCE) {
            if (confused && chance <= STAGGER_CHANCE) {
                if (pick_random_below(5) == 0) stagger_into_obstacle(monster, *y, *x);
                if (chance == 0) return false;
            }
            if (chance != 100 && pick_random_below(100) >= chance) return false;
            *bash = door_bash;
            return true;
        }
    }

    const int dy = *y - m.y, dx = *x - m.x;
    if (dy == 0 && dx == 0) return false;
    int direction = 5, set = 0;
    aim_step(dy, dx, &direction, &set);
    const int *order = side_direction_table[direction][set];

    const bool seen = m.visible != 0;
    const bool own_in_view = in_view(m.y, m.x);
    const bool own_seen = is_seen_grid(m.y, m.x);
    // A target of 0, 0 means none. Within one grid of the target the sidestep search is not used.
    const bool toward_target =
        flee && (m.target_y || m.target_x) && measure_grid_distance(m.y, m.x, m.target_y, m.target_x) > 1;

    int chances[8] = {};
    bool bashes[8] = {};
    bool usable[8] = {};
    bool any_usable = false, first_kept_back = false, sidestep_tried = false;
    int taken = -1;
    for (int i = 0; i < 8 && taken < 0; i++) {
        const int ny = m.y + direction_dy[order[i]], nx = m.x + direction_dx[order[i]];
        if (!check_grid_in_level(ny, nx)) continue;
        chances[i] = rate_monster_entry(monster, ny, nx, &bashes[i]);
        if (confused) {
            // A confused monster gets the first direction inside the level, even with a chance of
            // 0; roll_step then lets it blunder or fail.
            taken = i;
            break;
        }
        if (chances[i] == 0) continue;

        // Reached once the straight step and the first side step have both failed to settle the
        // matter.
        if (toward_target && i >= 2) {
            if (!sidestep_tried) {
                sidestep_tried = true;
                int sy, sx, chance;
                // Tried once per call. If nothing is found or the roll fails, the loop carries on
                // with the remaining directions.
                if (find_sidestep_toward_target(monster, &sy, &sx, &chance) && chance >= 1 + pick_random_below(100)) {
                    // Rated a second time only to fill *bash, which the search does not hand back.
                    rate_monster_entry(monster, sy, sx, bash);
                    *y = sy;
                    *x = sx;
                    return true;
                }
            }
            // From the fourth direction on, a visible fleeing monster standing in the line of fire
            // gives up running and takes no step this turn.
            if (i >= 3 && seen && (info_at(m.y, m.x) & GRID_LINE_OF_FIRE)) {
                turn_monster_to_fight(monster, "%^sは戦いを決意した！");
                return false;
            }
        }

        if (flee) {
            if (is_player_grid(ny, nx)) m.target_y = m.target_x = 0;
            if (seen) {
                // A visible monster in view takes the first grid out of view rated above 40,
                // without comparing the rest.
                if (own_in_view && !in_view(ny, nx) && chances[i] > FLEE_OUT_OF_VIEW_CHANCE) {
                    taken = i;
                    break;
                }
                // Once out of view it will not step back in. The grid is skipped before it can
                // count as usable.
                if (!own_in_view && in_view(ny, nx)) continue;
            } else if (!own_seen && is_seen_grid(ny, nx)) {
                continue;
            }
        } else if (level_map.feature[ny][nx] == FEAT_GLYPH && pick_random_below(5) == 0) {
            // One time in five a glyph grid with some chance is chosen ahead of the usual
            // thresholds, though roll_step still applies.
            taken = i;
            break;
        }

        usable[i] = true;
        if (i == 0) {
            if (chances[0] >= CLEAR_STEP_CHANCE) {
                // Close to the player, a good straight step that would end next to them is held
                // back so that the two side steps are looked at first.
                if (flee && m.distance <= 2 && is_adjacent(ny, nx, player->grid_y, player->grid_x)) {
                    first_kept_back = true;
                } else {
                    taken = 0;
                }
            }
        } else if (i <= 2) {
            if (chances[i] >= SIDE_STEP_CHANCE) {
                // With 60 straight ahead, a side at 70 is taken, while a side at 55 sends the
                // monster straight on. If the straight step was held back, a lower side will do,
                // unless it is the player's grid.
                if (chances[i] > chances[0] || (first_kept_back && !is_player_grid(ny, nx))) taken = i;
                else if (usable[0]) taken = 0;
            }
        } else if (!any_usable) {
            // A direction further off the course is accepted only when no earlier one was usable.
            taken = i;
        }
        any_usable = true;
    }

    if (taken < 0) {
        if (!usable[7]) return false;
        // Follows the table's order, not the best chance: 30 straight ahead is chosen over 45 to
        // the side.
        for (int i = 0; i < 8 && taken < 0; i++) {
            if (chances[i] > 0) taken = i;
        }
        if (taken < 0) return false;
    }

    const int step = order[taken];
    if (step == 5 || step == 0) return false;
    const int ny = m.y + direction_dy[step], nx = m.x + direction_dx[step];
    if (!roll_step(monster, ny, nx, chances[taken])) return false;
    // Comes after the roll, so a failed step does not turn the monster. The player's grid is still
    // returned as the step.
    if (flee && is_player_grid(ny, nx)) turn_monster_to_fight(monster, "%^sがあなたに向き直った！");
    *y = ny;
    *x = nx;
    *bash = bashes[taken];
    return true;
}

bool find_sidestep_toward_target(int monster, int *y, int *x, int *chance)
{
    const monster_instance &m = monster_list[monster];
    const int dy = m.target_y - m.y, dx = m.target_x - m.x;
    // Equal offsets give no main axis to advance along. This also covers a monster already on its
    // target.
    if (std::abs(dy) == std::abs(dx)) return false;
    const bool by_rows = std::abs(dy) > std::abs(dx);
    // For dy = -6, dx = 2 the axis is the rows and the sign -1, so the row above gives (-1) * (-1)
    // = 1, which is ahead. Zero is level with the monster, and a negative value is behind it.
    const int sign = by_rows ? sign_of(dy) : sign_of(dx);
    // How far a grid lies ahead of the monster on the axis towards the target.
    auto ahead = [&](int gy, int gx) { return (by_rows ? gy - m.y : gx - m.x) * sign; };

    bool found = false;
    for (int i = 0; i < 8; i++) {
        const int ny = m.y + direction_dy[straight_first_neighbours[i]], nx = m.x + direction_dx[straight_first_neighbours[i]];
        if (!check_grid_in_interior(ny, nx) || ahead(ny, nx) < 0) continue;
        bool bash = false;
        const int c = rate_monster_entry(monster, ny, nx, &bash);
        if (c == 0) continue;
        // An enterable grid ahead ends the search at once, replacing any level grid noted earlier.
        if (ahead(ny, nx) > 0) {
            *y = ny;
            *x = nx;
            *chance = c;
            return true;
        }
        // A level grid counts only if one of its own neighbours lies ahead and can be entered, so
        // that the sidestep leads somewhere.
        for (int k = 0; k < 8; k++) {
            const int ky = ny + direction_dy[straight_first_neighbours[k]], kx = nx + direction_dx[straight_first_neighbours[k]];
            if (!check_grid_in_interior(ky, kx) || ahead(ky, kx) <= 0) continue;
            if (rate_monster_entry(monster, ky, kx, &bash) == 0) continue;
            *y = ny;
            *x = nx;
            *chance = c;
            // Only the inner loop stops here. The outer one goes on looking for a grid ahead, and
            // a later level grid overwrites this one.
            found = true;
            break;
        }
    }
    return found;
}

void stagger_into_obstacle(int monster, int y, int x)
{
    // Open grids end the call here, so callers may pass whichever grid the confused monster was
    // heading for.
    if (!check_grid_in_interior(y, x) || !check_grid_blocks_sight(y, x)) return;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;
    // Only the message depends on what the player can see; the stun below is rolled either way.
    if (m.visible && is_seen_grid(y, x)) {
        char name[MONSTER_NAME_SIZE];
        describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
        const int feature = level_map.feature[y][x];
        if (is_closed_door_feature(feature)) {
            show_message_format("%^sがドアにぶつかった。", name);
        } else if (feature == FEAT_RUBBLE) {
            show_message_format("%^sが岩石の方へよろけた。", name);
        } else {
            show_message_format("%^sが壁に体当たりした。", name);
        }
    }
    // The limit is tested before adding, so a stun of 4 can still become 7, and from 5 upwards
    // nothing more is added.
    if (pick_random_below(3) == 0 && m.stun < STAGGER_STUN_LIMIT && !(race->flags[2] & RF3_NO_STUN)) {
        m.stun = static_cast<byte>(m.stun + STAGGER_STUN);
    }
    if (player->health_monster == monster) player->pending_redraw |= REDRAW_HEALTH;
}
