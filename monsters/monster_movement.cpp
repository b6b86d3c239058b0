// Where a monster goes: whether a race could stand on a grid and how likely a monster
// is to get in, the destination of its move (the player, its target, the sound flow or
// scent, a pack's places round the player, a hiding place, a wander goal in the town),
// where a frightened monster runs and how exposed the player stands.
#include "monsters/monster_movement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "world/projection_path.h"
#include "world/sound_flow.h"
#include "world/world_state.h"

namespace {

// Beyond this distance choose_flee_destination gives up and leaves the caller's destination
// untouched.
constexpr int FLEE_GIVE_UP_DISTANCE = 24;
constexpr int HIDING_RADIUS = 15;                      // the window is 31 x 31
constexpr int HIDING_SIZE = 2 * HIDING_RADIUS + 1;
// Marks a cell the search must not enter. Passable costs are capped at 99, so the two never mix,
// and 0 is kept for cells not yet reached.
constexpr int HIDING_BLOCKED = 100;
// A best score of 50 or more is refused, so the monster does not set out for a place too costly or
// too exposed to reach.
constexpr int HIDING_GOOD_ENOUGH = 50;
// The first 100 tries look near the level's edges, the next 1000 anywhere inside.
constexpr int WANDER_EDGE_TRIES = 100;
constexpr int WANDER_ANY_TRIES = 1000;
// Starting best for find_flow_destination: neighbours with a value above 250 are passed over.
constexpr int FLOW_UNREACHED = 250;

const monster_entry *race_of(const monster_instance &m) { return lookup_monster_race(m.race); }

bool has_flag(const monster_entry *race, int word, std::uint32_t bit) { return (race->flags[word] & bit) != 0; }

bool is_wall_passer(const monster_entry *race) { return has_flag(race, 1, RF2_PASS_WALL | RF2_KILL_WALL); }

bool is_door_user(const monster_entry *race) { return has_flag(race, 1, RF2_OPEN_DOOR | RF2_BASH_DOOR); }

std::uint16_t info_at(int y, int x) { return level_map.grid_info[y][x]; }

bool in_view(int y, int x) { return (info_at(y, x) & GRID_IN_VIEW) != 0; }


// Target (0, 0) means no target, so clearing both coordinates is how a target is dropped.
bool has_target(const monster_instance &m) { return m.target_y != 0 || m.target_x != 0; }

// For callers that need only the percentage and not whether a door would be bashed.
int entry_chance(int monster, int y, int x)
{
    bool bash = false;
    return rate_monster_entry(monster, y, x, &bash);
}

// A flow map's value at a grid, 0 when it has none.
int flow_value(int map, int y, int x)
{
    // An erased entry reads as 0, so callers have a single "no sound here" value to test.
    const int value = level_map.sound_flow[map].values[y][x];
    return value == SOUND_FLOW_ERASED ? 0 : value;
}

// Taking off the map's own budget puts both maps on one scale, so find_flow_destination can
// compare them.
int flow_age(int map, int y, int x) { return flow_value(map, y, x) - level_map.sound_flow[map].budget; }

// Door users flee by map 0 and all others by map 1. The two numbers must agree with the maps
// find_flow_destination reads.
int flee_map_for(const monster_entry *race) { return is_door_user(race) ? 0 : 1; }

bool is_knight_move_from_player(int y, int x)
{
    const int dy = std::abs(y - player->grid_y), dx = std::abs(x - player->grid_x);
    return (dy == 2 && dx == 1) || (dy == 1 && dx == 2);
}

int random_neighbour_index() { return pick_random_below(8); }

// One of the monster's eight neighbours at random.
void pick_random_neighbour(const monster_instance &m, int *y, int *x)
{
    const int i = random_neighbour_index();
    *y = m.y + direction_dy[straight_first_neighbours[i]];
    *x = m.x + direction_dx[straight_first_neighbours[i]];
}

// --- door chances ---

int rate_door(const monster_instance &m, const monster_entry *race, int feature, int chance, bool *bash)
{
    // Rates opening and forcing the door separately and returns the better, never above chance. A
    // race that can do neither gets 0.
    int open = 0, force = 0;
    if (has_flag(race, 1, RF2_OPEN_DOOR)) {
        // An unlocked or secret door gives at most 50. Returning here also keeps the lock strength
        // below from being 0 in the division.
        if (feature == FEAT_CLOSED_DOOR_FIRST || feature == FEAT_SECRET_DOOR) return std::min(chance, 50);
        if (feature <= FEAT_CLOSED_DOOR_FIRST + 7) {
            int h = race->level + 10;
            if (has_flag(race, 1, RF2_SMART)) h *= 2;
            if (race->symbol == 'p' || race->symbol == 'h') h = h * 3 / 2;
            // The lock strength is the feature's offset, 1 to 7. A level 20 race without bonuses
            // at strength 3 gets 30 * 100 / 105 = 28.
            open = h * 100 / ((feature - FEAT_CLOSED_DOOR_FIRST) * 35);
            // However strong the lock, an opener keeps a chance of 5.
            if (open < 6) open = 5;
        }
    }
    if (has_flag(race, 1, RF2_BASH_DOOR)) {
        int l = m.hp / 15 + race->level + 20;
        if (has_flag(race, 2, RF3_TROLL | RF3_GIANT)) l = l * 3 / 2;
        // With 150 hit points at level 20, l is 10 + 20 + 20 = 50. A door whose feature % 8 is 1
        // then gives 5000 / 120 = 41.
        force = l * 100 / ((feature % 8) * 60 + 60);
        if (force < 3) force = 2;
        // Ties go to bashing. A race that only bashes has open at 0, so it sets the flag every
        // time.
        if (force >= open) *bash = true;
    }
    // The cap keeps the lower chance that an occupant of the grid has already set.
    return std::min(chance, std::max(open, force));
}

// --- fleeing ---

// The first neighbour, from the last in the order down to the first, that takes the
// step's test.
template <typename Test>
bool find_neighbour_backwards(const monster_instance &m, Test test, int *y, int *x)
{
    // The order is fixed, not random: of several neighbours that pass, the one with the highest
    // index wins.
    for (int i = 7; i >= 0; i--) {
        const int ny = m.y + direction_dy[straight_first_neighbours[i]], nx = m.x + direction_dx[straight_first_neighbours[i]];
        if (!check_grid_in_level(ny, nx) || !test(ny, nx)) continue;
        *y = ny;
        *x = nx;
        return true;
    }
    return false;
}

// A better hiding place beside a target that lies a knight's move from the player.
void improve_knight_move_target(int monster, monster_instance &m)
{
    // Moves the target to the first neighbour that is out of view and at least as easy to enter.
    // If there is none, the target stays as it was.
    const int ty = m.target_y, tx = m.target_x;
    const int target_chance = entry_chance(monster, ty, tx);
    for (int i = 7; i >= 0; i--) {
        const int ny = ty + direction_dy[straight_first_neighbours[i]], nx = tx + direction_dx[straight_first_neighbours[i]];
        if (!check_grid_in_level(ny, nx) || in_view(ny, nx) || (ny == ty && nx == tx)) continue;
        if (entry_chance(monster, ny, nx) < target_chance) continue;
        m.target_y = static_cast<byte>(ny);
        m.target_x = static_cast<byte>(nx);
        return;
    }
}

// --- the hiding-place search ---

struct hiding_search {
    // 0 is unreached, 1 to 99 the cheapest known cost from the monster, HIDING_BLOCKED a cell that
    // cannot be entered.
    int cost[HIDING_SIZE][HIDING_SIZE];
    int top, left;   // level grid of cell (0, 0)
    // at() checks no bounds, so a grid that may lie outside the window must pass this first.
    bool inside(int y, int x) const
    {
        return y >= top && y < top + HIDING_SIZE && x >= left && x < left + HIDING_SIZE;
    }
    int &at(int y, int x) { return cost[y - top][x - left]; }
};

// Tests GRID_SEEN, a different bit from the GRID_IN_VIEW that in_view reads. The hiding search
// uses this one.
bool is_unseen(int y, int x) { return !(info_at(y, x) & GRID_SEEN); }

bool has_enterable_unseen_neighbour(int monster, int y, int x)
{
    for (int i = 0; i < 8; i++) {
        const int ny = y + direction_dy[straight_first_neighbours[i]], nx = x + direction_dx[straight_first_neighbours[i]];
        if (check_grid_in_level(ny, nx) && is_unseen(ny, nx) && entry_chance(monster, ny, nx) > 0) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- grid tests

bool test_monster_can_occupy_grid(int race, int y, int x, bool ignore_occupant, bool allow_wall_killing)
{
    // Must come first, since the tests below index the level arrays with these coordinates.
    if (!check_grid_in_level(y, x)) return false;
    if (level_map.feature[y][x] == FEAT_GLYPH) return false;
    if (!ignore_occupant && level_map.monster_index[y][x] != 0) return false;
    // Open ground suits any race, so the race is looked up only when the grid blocks sight.
    if (!check_grid_blocks_sight(y, x)) return true;
    const int feature = level_map.feature[y][x];
    // Tested before the wall flags, so that even a wall passer is kept out of permanent features.
    if (feature >= FEAT_PERMANENT_FIRST && feature <= FEAT_PERMANENT_LAST) return false;
    const monster_entry *entry = lookup_monster_race(race);
    if (!entry) return false;
    if (entry->flags[1] & RF2_PASS_WALL) return true;
    // Killing walls counts only when the caller allows it, while passing them always does.
    return allow_wall_killing && (entry->flags[1] & RF2_KILL_WALL);
}

int rate_monster_entry(int monster, int y, int x, bool *bash)
{
    // Returns the percentage chance of getting into the grid, 0 for no way in. bash may be null,
    // and is set true only when forcing a door is at least as good as opening it.
    bool ignored = false;
    if (!bash) bash = &ignored;
    *bash = false;
    // Bad coordinates or a bad monster index give 0, so callers may pass neighbours without
    // checking them against the level first.
    if (!check_grid_in_level(y, x) || !monster_list || monster <= 0 || monster >= monster_high_mark) return 0;
    const monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    if (!race) return 0;
    const int feature = level_map.feature[y][x];
    if (feature >= FEAT_PERMANENT_FIRST && feature <= FEAT_PERMANENT_LAST) return 0;

    int chance = 100;
    const int occupant = level_map.monster_index[y][x];
    // A negative occupant can be entered only by a race that strikes blows, and then at the full
    // chance.
    if (occupant < 0) {
        if (has_flag(race, 0, RF1_NEVER_BLOW)) return 0;
    } else if (occupant > 0 && occupant != monster && occupant < monster_high_mark) {
        const monster_entry *other = race_of(monster_list[occupant]);
        if (other) {
            // Experience decides between two monsters. A body killer walks over a lesser one that
            // is not unique at 100; otherwise a lesser mover gets 0, an equal one 40 and a greater
            // one 80.
            if (has_flag(race, 1, RF2_KILL_BODY) && !has_flag(other, 0, RF1_UNIQUE) &&
                other->experience < race->experience) {
                chance = 100;
            } else if (race->experience < other->experience) {
                return 0;
            } else {
                chance = race->experience == other->experience ? 40 : 80;
            }
        }
    }
    // Level 40 gives 4000 / 400 = 10. The minimum keeps a lower chance set by an occupant.
    if (feature == FEAT_GLYPH) chance = std::min(chance, race->level * 100 / 400);

    // Wall passers skip the door rating as well, and keep the chance worked out so far.
    if (is_wall_passer(race) || !check_grid_blocks_sight(y, x)) return chance;
    if (feature >= FEAT_CLOSED_DOOR_FIRST && feature <= FEAT_SECRET_DOOR) return rate_door(m, race, feature, chance, bash);
    return 0;
}

// ---------------------------------------------------------------- destinations

bool choose_monster_destination(int monster, int *y, int *x, bool *flee, bool target_kept)
{
    // Sets *y, *x to where the monster heads and *flee to whether it is getting away. False means
    // it stays put this time. The cases run in order of priority, and most return as soon as they
    // apply.
    monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    *flee = false;
    if (!race) return false;
    *y = m.y;
    *x = m.x;
    const int py = player->grid_y, px = player->grid_x;

    if (has_flag(race, 0, RF1_NEVER_MOVE)) {
        // One time in twenty the player's lore may learn that this race does not move.
        if (pick_random_below(20) == 0) learn_seen_monster_flags(monster, 0, RF1_NEVER_MOVE);
        // A rooted monster acts only on an adjacent player, and then only if it can strike.
        if (m.distance > 1) return false;
        if (has_flag(race, 0, RF1_NEVER_BLOW)) {
            if (pick_random_below(10) == 0) learn_seen_monster_flags(monster, 0, RF1_NEVER_BLOW);
            return false;
        }
        *y = py;
        *x = px;
        return true;
    }

    // The caller vouches for the stored target, so none of the range, fear or pack rules below
    // apply.
    if (target_kept) {
        *y = m.target_y;
        *x = m.target_x;
        return true;
    }

    *flee = m.min_range >= KEEP_AWAY_RANGE || m.fear;
    // When set, *flee is still true and the whole attack section is skipped, so the flee call near
    // the end picks the destination.
    bool flee_on = false;   // fleeing goes straight on to the last step
    if (*flee) {
        // A slower monster that is not afraid cannot outrun a player this close, so its range is
        // chosen again. If the new range is below the distance, it attacks instead.
        if (!m.fear && m.distance < 3 && m.speed < player->speed) {
            choose_monster_range(monster);
            if (m.min_range < m.distance) {
                *flee = false;
                *y = py;
                *x = px;
                return true;
            }
            flee_on = true;
        } else {
            // A fleeing monster that is already far enough away stays where it is.
            if (m.distance >= KEEP_AWAY_RANGE) return false;
            choose_flee_destination(monster, y, x);
            return true;
        }
    }

    if (!flee_on) {
        // A neighbour that can strike attacks at once. One that never blows has nothing to gain
        // here and turns to flight.
        if (m.distance == 1 && !*flee) {
            if (has_flag(race, 0, RF1_NEVER_BLOW)) {
                if (pick_random_below(10) == 0) learn_seen_monster_flags(monster, 0, RF1_NEVER_BLOW);
                *flee = true;
            } else {
                *y = py;
                *x = px;
                return true;
            }
        }

        const bool pack = has_flag(race, 0, RF1_FRIEND | RF1_FRIENDS);
        // Pack animals not yet alerted lurk while the player is hard to surround. At full health
        // in a corridor with two open neighbours the exposure is 2 + 1 = 3, so they hold back; in
        // a room it is at least 9, so they come on.
        if (pack && has_flag(race, 2, RF3_ANIMAL) && !is_wall_passer(race) && m.min_range == 1 &&
            !(m.state & MONSTER_STATE_ALERTED) && rate_player_exposure() <= 4) {
            if (info_at(m.y, m.x) & (GRID_LINE_OF_FIRE | GRID_SEEN)) {
                *flee = true;
                // If no hiding place comes back, the animal goes for the player instead.
                if (!choose_flee_destination(monster, y, x)) {
                    *y = py;
                    *x = px;
                }
            } else {
                find_flow_destination(monster, y, x);
                *flee = m.distance > 1;
            }
            return true;
        }

        if (pack && m.distance <= 3 && in_view(m.y, m.x) &&
            check_clear_projection(m.y, m.x, py, px, PROJECT_STOP_AT_MONSTER) != 2) {
            // Each pack member takes a free grid beside the player from a random start. Occupied
            // grids are refused, so the pack spreads round the player instead of queueing on one
            // side.
            const int start = random_neighbour_index();
            for (int i = 0; i < 8; i++) {
                const int k = (start + i) % 8;
                const int ny = py + direction_dy[straight_first_neighbours[k]], nx = px + direction_dx[straight_first_neighbours[k]];
                if (!test_monster_can_occupy_grid(m.race, ny, nx, false, true)) continue;
                *y = ny;
                *x = nx;
                return true;
            }
        }

        if (!*flee && is_wall_passer(race)) {
            *y = py;
            *x = px;
            return true;
        }

        if (!*flee && !in_view(m.y, m.x)) {
            find_flow_destination(monster, y, x);
        } else if (!*flee) {
            // Remembers where the player stands. Once out of view, find_flow_destination heads for
            // this target before it tries sound or scent.
            m.target_y = static_cast<byte>(py);
            m.target_x = static_cast<byte>(px);
            // Beyond best_range, or without a line of fire, the monster closes in. Between
            // min_range and best_range it does so half the time: with 3 and 6, a distance of 5 is
            // an even chance.
            if (m.distance > m.best_range || (m.distance > m.min_range && pick_random_below(2) == 0) ||
                !(info_at(m.y, m.x) & GRID_LINE_OF_FIRE)) {
                *y = py;
                *x = px;
            } else if (has_flag(race, 0, RF1_RAND_25 | RF1_RAND_50)) {
                // Erratic races shift about where others would hold their ground.
                pick_random_neighbour(m, y, x);
            } else {
                return false;
            }
        }
    }
    if (*flee) choose_flee_destination(monster, y, x);
    // A destination equal to the monster's own grid counts as no move.
    return !(*y == m.y && *x == m.x);
}

void find_flow_destination(int monster, int *y, int *x)
{
    // *y, *x are written only when a way is found, so the caller must preset them, as
    // choose_monster_destination does with the monster's own grid.
    monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    if (!race) return;
    if (is_wall_passer(race)) {
        // A wall passer goes straight for the player only if all eight neighbours can be entered.
        // Otherwise it follows the same rules as the rest.
        bool all_open = true;
        for (int i = 0; i < 8 && all_open; i++) {
            all_open = entry_chance(monster, m.y + direction_dy[straight_first_neighbours[i]], m.x + direction_dx[straight_first_neighbours[i]]) > 0;
        }
        if (all_open) {
            *y = player->grid_y;
            *x = player->grid_x;
            return;
        }
    }
    if (has_target(m)) {
        *y = m.target_y;
        *x = m.target_x;
        return;
    }

    int map = -1;
    const bool has0 = flow_value(0, m.y, m.x) != 0, has1 = flow_value(1, m.y, m.x) != 0;
    // Door users take map 0 whenever it reaches them. Others with both maps use map 0 only if its
    // age is under half of map 1's: 10 against 30 picks map 0, 20 against 30 picks map 1.
    if (is_door_user(race) && has0) map = 0;
    else if (has0 && has1) map = flow_age(0, m.y, m.x) < flow_age(1, m.y, m.x) / 2 ? 0 : 1;
    else if (has0) map = 0;
    else if (has1) map = 1;

    const bool by_scent = map < 0;
    // With neither sound nor scent to follow, the monster simply makes for the player.
    if (by_scent && !test_monster_smells_player(monster)) {
        *y = player->grid_y;
        *x = player->grid_x;
        return;
    }
    int best = FLOW_UNREACHED;
    for (int i = 7; i >= 0; i--) {
        const int ny = m.y + direction_dy[straight_first_neighbours[i]], nx = m.x + direction_dx[straight_first_neighbours[i]];
        if (!check_grid_in_level(ny, nx)) continue;
        const int value = by_scent ? read_scent_age(ny, nx) : flow_value(map, ny, nx);
        // No trace is a negative age for scent but 0 for sound, and must be skipped or it would
        // win as the lowest value.
        if (by_scent ? value < 0 : value == 0) continue;
        // Equal values replace the best, so among ties the neighbour with the lowest index wins.
        if (value > best) continue;
        best = value;
        *y = ny;
        *x = nx;
    }
}

void pick_town_wander_goal(int monster)
{
    monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    // Cleared first, so a failed search leaves the monster without a goal.
    m.target_y = m.target_x = 0;
    if (!race) return;
    const int height = get_level_height(), width = get_level_width();
    // Keeps the random ranges below positive and the edge rows and columns inside the level.
    if (height < 5 || width < 5) return;

    // Two times in three, a race whose symbol is neither f nor C heads for a random shop. If the
    // level has no such shop, the search goes on to a random grid.
    if (race->symbol != 'f' && race->symbol != 'C' && pick_random_below(3) != 0) {
        const int shop = FEAT_SHOP_FIRST + pick_random_below(FEAT_SHOP_LAST - FEAT_SHOP_FIRST + 1);
        for (int y = 1; y < height - 1; y++) {
            for (int x = 1; x < width - 1; x++) {
                if (level_map.feature[y][x] != shop) continue;
                m.target_y = static_cast<byte>(y);
                m.target_x = static_cast<byte>(x);
                return;
            }
        }
    }

    for (int tries = 0; tries < WANDER_EDGE_TRIES + WANDER_ANY_TRIES; tries++) {
        int y, x;
        if (tries >= WANDER_EDGE_TRIES) {
            y = 1 + pick_random_below(static_cast<std::uint32_t>(height - 2));
            x = 1 + pick_random_below(static_cast<std::uint32_t>(width - 2));
        } else if (pick_random_below(2) == 0) {
            // Half of these tries take a row near the top or bottom, the other half a column near
            // the left or right.
            y = pick_random_below(2) ? 2 : height - 2;
            x = 1 + pick_random_below(static_cast<std::uint32_t>(width - 2));
        } else {
            x = pick_random_below(2) ? 2 : width - 2;
            y = 1 + pick_random_below(static_cast<std::uint32_t>(height - 2));
        }
        const int feature = level_map.feature[y][x];
        if (check_grid_blocks_sight(y, x) || level_map.monster_index[y][x] != 0) continue;
        if (is_player_trap_feature(feature)) continue;
        m.target_y = static_cast<byte>(y);
        m.target_x = static_cast<byte>(x);
        return;
    }
}

int rate_player_exposure()
{
    // The rating is random in part, so it is kept and shared by all callers until exposure_score
    // is set back to 0.
    if (player->exposure_score != 0) return player->exposure_score;
    const std::int16_t *t = player->timed_effects;
    int score = 0;
    if (t[TIMED_BLIND] || t[TIMED_PARALYZED] || t[TIMED_CONFUSED] || t[TIMED_AFRAID] || t[TIMED_HALLUCINATING] ||
        player->ability_flags[ABILITY_AGGRAVATE]) {
        score = 10;
    }
    const int py = player->grid_y, px = player->grid_x;
    if (check_grid_in_level(py, px) && (info_at(py, px) & GRID_ROOM)) {
        // A room counts as eight open neighbours; elsewhere the open ones are counted.
        score += 8;
    } else {
        for (int i = 0; i < 8; i++) score += !check_grid_blocks_sight(py + direction_dy[straight_first_neighbours[i]], px + direction_dx[straight_first_neighbours[i]]);
    }
    // Whole division: full health adds 1, and 30 of 100 hit points adds 3. The maximum prevents
    // dividing by zero or less.
    score += player->max_hp / std::max<int>(player->hp, 1);

    // Healthy means at least 40% of hit points and 8% of mana. A player with no mana at all to
    // begin with passes the second test.
    const bool healthy = player->hp * 10 >= player->max_hp * 4 && player->mana * 100 >= player->max_mana * 8;
    if (!healthy) {
        score = 100;
    } else if (score >= 5) {
        // The higher the score, the likelier the jump to 100: one in 10 at score 5, one in 6 at 9,
        // and certain from 14 up.
        const int n = score > 14 ? 1 : 15 - score;
        if (pick_random_below(static_cast<std::uint32_t>(n)) == 0) score = 100;
    }
    // At least 1, because a stored 0 would mean "not rated yet", and at most 255 to fit the byte.
    player->exposure_score = static_cast<byte>(std::clamp(score, 1, 255));
    return player->exposure_score;
}

bool choose_flee_destination(int monster, int *y, int *x)
{
    monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    // False leaves *y, *x as the caller set them.
    if (!race || m.distance > FLEE_GIVE_UP_DISTANCE) return false;
    const int map = flee_map_for(race);
    const int py = player->grid_y, px = player->grid_x;

    if (has_target(m)) {
        // A target still out of view is kept, so the monster does not change its mind each turn.
        // One that has come into view is dropped.
        if (!in_view(m.target_y, m.target_x)) {
            if (is_knight_move_from_player(m.target_y, m.target_x)) improve_knight_move_target(monster, m);
            *y = m.target_y;
            *x = m.target_x;
            return true;
        }
        m.target_y = m.target_x = 0;
    }

    if (in_view(m.y, m.x)) {
        const int own = flow_value(map, m.y, m.x);
        const int start = random_neighbour_index();
        for (int i = 0; i < 8; i++) {
            const int k = (start + i) % 8;
            const int ny = m.y + direction_dy[straight_first_neighbours[k]], nx = m.x + direction_dx[straight_first_neighbours[k]];
            if (!check_grid_in_level(ny, nx) || in_view(ny, nx)) continue;
            // The step must have a chance of at least 50 and must not lead to a lower flow value
            // than the monster's own grid.
            if (entry_chance(monster, ny, nx) <= 49 || flow_value(map, ny, nx) < own) continue;
            *y = ny;
            *x = nx;
            return true;
        }
        if (search_hiding_place(monster)) {
            *y = m.target_y;
            *x = m.target_x;
            return true;
        }
        // Cornered: with nowhere to hide, a monster that is close or slower than the player turns
        // on them. The result is still true, with the player's grid as destination.
        if (m.distance < 3 || m.speed < player->speed) {
            turn_monster_to_fight(monster, "%^sは戦いを決意した！");
            *y = py;
            *x = px;
            return true;
        }
    } else if (!is_wall_passer(race)) {
        const int own = flow_value(map, m.y, m.x);
        // An own value of 0 means the map does not reach here, so there is nothing to compare
        // with. Otherwise the step must raise the value and stay out of view.
        if (own != 0 && find_neighbour_backwards(
                            m, [&](int ny, int nx) { return flow_value(map, ny, nx) > own && !in_view(ny, nx); }, y, x)) {
            return true;
        }
    }

    // Straight away from the player, as far again as the player stands.
    *y = 2 * m.y - py;
    *x = 2 * m.x - px;
    // A monster at (10, 10) with the player at (10, 7) heads for (10, 13). The point is not
    // clipped to the level, so it must not be used as an index unchecked.
    return true;
}

bool search_hiding_place(int monster)
{
    // Spreads path costs outward from the monster, ring by ring, scoring unseen grids as it
    // reaches them. The result is left in the monster's target, which is untouched on failure.
    monster_instance &m = monster_list[monster];
    // Static, so it keeps the last search's costs until they are cleared below, and two searches
    // cannot run at once.
    static hiding_search search;
    search.top = m.y - HIDING_RADIUS;
    search.left = m.x - HIDING_RADIUS;
    std::memset(search.cost, 0, sizeof search.cost);
    // Starts at 1 because 0 would read as unreached and the search would never leave this cell.
    search.at(m.y, m.x) = 1;
    const int py = player->grid_y, px = player->grid_x;
    // Blocks the player's grid so that no path is costed through it.
    if (search.inside(py, px)) search.at(py, px) = HIDING_BLOCKED;

    int best_score = -1, best_y = 0, best_x = 0;
    // Cells on ring 14 already reach their neighbours on ring 15, the edge of the window.
    int last_ring = HIDING_RADIUS - 1;
    for (int ring = 0; ring <= last_ring; ring++) {
        for (int y = m.y - ring; y <= m.y + ring; y++) {
            for (int x = m.x - ring; x <= m.x + ring; x++) {
                // Only the outline of the square is worked; the inner cells belonged to earlier
                // rings.
                if (std::max(std::abs(y - m.y), std::abs(x - m.x)) != ring) continue;
                if (!check_grid_in_interior(y, x)) continue;
                const int cost = search.at(y, x);
                if (cost == 0 || cost >= HIDING_BLOCKED) continue;
                for (int i = 0; i < 8; i++) {
                    const int ny = y + direction_dy[straight_first_neighbours[i]], nx = x + direction_dx[straight_first_neighbours[i]];
                    if (!search.inside(ny, nx) || !check_grid_in_level(ny, nx)) continue;
                    int &old = search.at(ny, nx);
                    if (old == HIDING_BLOCKED) continue;
                    const int chance = entry_chance(monster, ny, nx);
                    int next = HIDING_BLOCKED;
                    if (chance > 0) {
                        // Hard entries cost more: chance 100 adds 1, chance 40 adds 2 and chance 5
                        // adds 20.
                        next = cost + 100 / chance;
                        // Passing next to the player costs 3 more, which favours a way round.
                        if (measure_grid_distance(ny, nx, py, px) <= 1) next += 3;
                        next = std::min(next, HIDING_BLOCKED - 1);
                    }
                    // A known cost is replaced only by one at least 2 lower: 8 replaces 10, but 9
                    // does not. This also keeps a reached cell from becoming blocked.
                    if (old != 0 && next >= old - 1) continue;
                    old = next;
                    if (next >= HIDING_BLOCKED || !is_unseen(ny, nx)) continue;
                    int score = next;
                    // Being nearer the player than the monster is now doubles the score on each
                    // axis, so a cost of 6 can become 24.
                    if (std::abs(ny - py) < std::abs(m.y - py)) score *= 2;
                    if (std::abs(nx - px) < std::abs(m.x - px)) score *= 2;
                    const bool better = best_score < 0 || score < best_score ||
                                        (score == best_score && pick_random_below(2) == 0);
                    // Asks for a second unseen grid beside it that can be entered, so the monster
                    // does not settle in a single hidden grid.
                    if (!better || !has_enterable_unseen_neighbour(monster, ny, nx)) continue;
                    best_score = score;
                    best_y = ny;
                    best_x = nx;
                    // Each step costs at least 1, so rings far beyond the best score cannot beat
                    // it. A score of 5 found on ring 2 stops the search after ring 6.
                    last_ring = std::min(last_ring, ring + std::max(score - ring + 1, 0));
                }
            }
        }
    }
    if (best_score < 0 || best_score >= HIDING_GOOD_ENOUGH) return false;
    m.target_y = static_cast<byte>(best_y);
    m.target_x = static_cast<byte>(best_x);
    return true;
}

void turn_monster_to_fight(int monster, const char *message)
{
    // Clears the target too, as it may be a hiding place the monster was running to. Range 1 then
    // makes it close in.
    monster_instance &m = monster_list[monster];
    set_monster_fear(monster, 0, false);
    m.target_y = m.target_x = 0;
    m.min_range = m.best_range = 1;
    // Only a visible monster is announced. The message must hold exactly one string conversion,
    // for the name.
    if (m.visible) {
        char name[MONSTER_NAME_SIZE];
        describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
        show_message_format(message, name);
    }
}
