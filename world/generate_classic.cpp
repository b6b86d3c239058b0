// The classic level: a grid of 11 x 11 blocks that rooms claim, tunnels between the
// room centres, doors, staircases, mineral veins, destroyed areas, rubble, traps,
// monsters, objects and the player's first grid; with the rooms of types 1 to 4 and
// the small routines the other room builders share. Owns level_builder.
#include "world/generate_classic.h"

#include <cstdlib>
#include <utility>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_state.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "objects/floor_piles.h"
#include "objects/guild_quests.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/generate_monster_rooms.h"
#include "world/generate_starburst.h"
#include "world/generate_vaults.h"
#include "world/world_state.h"

// Scratch state of the level under construction. place_room fills the block map and the room
// centres, dig_tunnel the tunnel, piercing and door lists, and connect_rooms reads them back. List
// entries count only below their own counter. build_classic_level resets the whole record before
// the first room, so nothing may be kept here from one level to the next.
level_builder_scratch_record level_builder;

namespace {

// Quest kinds the level's layout depends on (1 and 2 are the data file's fixed quests).
constexpr int QUEST_KILL_RACE = 3;
constexpr int QUEST_KILL_UNIQUE = 4;
constexpr int QUEST_VAULT_ITEM = 5;
constexpr int QUEST_NEST = 6;
constexpr int QUEST_PIT = 7;

// Each attempt draws one block position. An attempt that places nothing is spent, not repeated, so
// a crowded level ends up with far fewer rooms than this.
constexpr int ROOM_ATTEMPTS = 50;
constexpr int MONSTER_BASE = 14;
constexpr int ROOM_OBJECT_MEAN = 9;
constexpr int FLOOR_OBJECT_MEAN = 3;
constexpr int OBJECT_SPREAD = 3;
constexpr int DESTROYED_ABOVE_DEPTH = 10;
constexpr int DESTROYED_CHANCE = 35;   // 1 in this many deeper levels
constexpr int DESTROYED_MIN_ROOMS = 10;
constexpr int SMALL_LEVEL_CHANCE = 10;
constexpr int SMALL_LEVEL_DRAW_LIMIT = 100;
constexpr int DEEPEST_DEPTH_WITH_DOWN_STAIRS = 126;
// From here down a down staircase never turns into a shaft.
constexpr int DEEPEST_DEPTH_WITH_DOWN_SHAFTS = 125;
// The outer and the solid permanent walls, which no tunnel goes through.
constexpr int FEAT_PERMANENT_OUTER = 62;
constexpr int FEAT_PERMANENT_SOLID = 63;

constexpr int TUNNEL_STEP_LIMIT = 2000;      // so at most 2001 steps
constexpr int TUNNEL_REAIM_CHANCE = 30;      // in 100
constexpr int TUNNEL_RANDOM_TURN_CHANCE = 10;
constexpr int TUNNEL_STOP_CHANCE = 85;
constexpr int TUNNEL_STOP_DISTANCE = 10;
// A next grid off the level is redrawn; a direction pointing at the target never is,
// so this only cuts short a tunnel whose every draw points outwards.
constexpr int TUNNEL_REDRAW_LIMIT = 100;
constexpr int DOOR_CHANCE = 90;
constexpr int PIERCING_DOOR_CHANCE = 4;      // 1 in 4
constexpr int CANDIDATES_KEPT = 40;
constexpr int TUNNEL_END_TRIES = 1000;
constexpr int STREAMER_LIMIT = 2500;
constexpr int BLAST_RADIUS = 16;
constexpr int SIGHT_CHECK_STEPS = 15;
constexpr int VAULT_MONSTER_TRIES = 9;
constexpr int VAULT_TRAP_TRIES = 5;
constexpr int VAULT_OBJECT_TRIES = 11;
// Random grids drawn in search of one empty floor grid before the search gives up.
constexpr int RANDOM_GRID_TRIES = 1000;
constexpr int FEELING_SQUARE_TRIES = 10000;
// Placements tried for a quest's monsters before the level goes on without the rest.
constexpr int QUEST_PLACEMENT_TRIES = 200;

int current_depth() { return player->dungeon_level; }

// Tells the player why a layout was dropped, and only with the option on. The failure itself
// travels through the false result of the caller, so a message never replaces the return.
void report_layout_failure(const char *reason)
{
    if (option_is_on(OPT_cheat_room)) show_message(reason);
}

// A room is lit more often near the surface.
bool roll_room_light() { return pick_random_below(25) + 1 >= current_depth(); }

// An even draw from centre - distance to centre + distance, both ends included: distance 2 draws 0
// to 4 and so gives -2 to +2. The result may lie off the level, and the callers test it.
int spread_around(int centre, int distance)
{
    return centre - distance + pick_random_below(static_cast<std::uint32_t>(2 * distance + 1));
}

// Grids off the level are dropped without a word, which lets the room builders draw whole shapes
// without clipping them first.
void set_feature_in_level(int y, int x, int feature)
{
    if (check_grid_in_level(y, x)) set_grid_feature(y, x, feature);
}

// The first kept candidates, then each later one in place of a random kept one.
struct grid_candidates {
    // Slots at or beyond count are never initialised, so a draw must stay below it and an empty
    // list must be caught before drawing. The coordinates are bytes, as in level_builder.
    int count = 0;
    byte y[CANDIDATES_KEPT];
    byte x[CANDIDATES_KEPT];
};

// Takes grids or block positions alike. From the forty-first offer on, the newcomer always gets a
// slot, and each kept entry is lost with a chance of 1 in 40 per offer. Memory stays fixed however
// many grids a scan finds.
void offer_candidate(grid_candidates &list, int y, int x)
{
    int slot = list.count;
    if (slot < CANDIDATES_KEPT) {
        list.count++;
    } else {
        slot = pick_random_below(CANDIDATES_KEPT);
    }
    list.y[slot] = static_cast<byte>(y);
    list.x[slot] = static_cast<byte>(x);
}

// A random empty floor grid of the level; false when the search gives up.
bool find_random_empty_floor(int *y, int *x)
{
    const int height = get_level_height(), width = get_level_width();
    for (int tries = 0; tries < RANDOM_GRID_TRIES; tries++) {
        const int ty = pick_random_below(static_cast<std::uint32_t>(height));
        const int tx = pick_random_below(static_cast<std::uint32_t>(width));
        if (!check_grid_empty_floor(ty, tx)) continue;
        *y = ty;
        *x = tx;
        return true;
    }
    // y and x are left unwritten here, so a caller has to test the result before it reads them.
    return false;
}

// --- rooms of types 1 to 4 ---

// A rectangle of floor with its outer walls; the room bit (and glow) covers both.
void build_walled_floor(int y1, int x1, int y2, int x2, bool lit)
{
    // The wall is laid as a full rectangle and the floor cut into it afterwards, which leaves a
    // ring one grid thick. The other order would bury the floor.
    mark_room_grids(y1 - 1, x1 - 1, y2 + 1, x2 + 1, lit);
    fill_rectangle(y1 - 1, x1 - 1, y2 + 1, x2 + 1, FEAT_OUTER_WALL);
    fill_rectangle(y1, x1, y2, x2, FEAT_FLOOR);
}

// The centre always has at least one floor grid on every side. The floor reaches 1 to 4 rows up, 1
// to 3 down and 1 to 11 columns to either side, so it measures 3 x 3 to 8 x 23 grids, plus the
// walls.
bool build_simple_room(int y, int x)
{
    const bool lit = roll_room_light();
    const int up = pick_random_below(4), left = pick_random_below(11);
    const int down = pick_random_below(3), right = pick_random_below(11);
    const int y1 = y - 1 - up, x1 = x - 1 - left, y2 = y + 1 + down, x2 = x + 1 + right;
    build_walled_floor(y1, x1, y2, x2, lit);

    // One room in 20 gets pillars. One in 50 of the others gets ragged edges, and the rest stay
    // plain.
    if (pick_random_below(20) == 0) {
        // Pillars.
        for (int ty = y1; ty <= y2; ty += 2) {
            // Stepping by two on both axes leaves every second row and column free of pillars, so
            // no part of the floor is cut off.
            for (int tx = x1; tx <= x2; tx += 2) set_feature_in_level(ty, tx, FEAT_INNER_WALL);
        }
    } else if (pick_random_below(50) == 0) {
        // Ragged edges.
        for (int ty = y1 + 2; ty <= y2; ty += 2) {
            // The loops start two grids in from the top left corner and again step by two, so gaps
            // stay between the stones along each side.
            set_feature_in_level(ty, x1, FEAT_INNER_WALL);
            set_feature_in_level(ty, x2, FEAT_INNER_WALL);
        }
        for (int tx = x1 + 2; tx <= x2; tx += 2) {
            set_feature_in_level(y1, tx, FEAT_INNER_WALL);
            set_feature_in_level(y2, tx, FEAT_INNER_WALL);
        }
    }
    return true;
}

// Both rectangles hold the centre and at least one grid around it, so they share a 3 x 3 core and
// always join. The draws differ on purpose of shape: the first may reach further up and left (4
// and 11 grids), the second further down and right (also 4 and 11).
bool build_overlapping_rooms(int y, int x)
{
    const bool lit = roll_room_light();
    const int a_up = pick_random_below(4), a_left = pick_random_below(11);
    const int a_down = pick_random_below(3), a_right = pick_random_below(10);
    const int b_up = pick_random_below(3), b_left = pick_random_below(10);
    const int b_down = pick_random_below(4), b_right = pick_random_below(11);
    const int ay1 = y - 1 - a_up, ax1 = x - 1 - a_left, ay2 = y + 1 + a_down, ax2 = x + 1 + a_right;
    const int by1 = y - 1 - b_up, bx1 = x - 1 - b_left, by2 = y + 1 + b_down, bx2 = x + 1 + b_right;

    // Both walls before either floor, so neither wall cuts into the other room.
    mark_room_grids(ay1 - 1, ax1 - 1, ay2 + 1, ax2 + 1, lit);
    mark_room_grids(by1 - 1, bx1 - 1, by2 + 1, bx2 + 1, lit);
    fill_rectangle(ay1 - 1, ax1 - 1, ay2 + 1, ax2 + 1, FEAT_OUTER_WALL);
    fill_rectangle(by1 - 1, bx1 - 1, by2 + 1, bx2 + 1, FEAT_OUTER_WALL);
    fill_rectangle(ay1, ax1, ay2, ax2, FEAT_FLOOR);
    fill_rectangle(by1, bx1, by2, bx2, FEAT_FLOOR);
    return true;
}

// Two bars three grids wide cross at the centre: the upright one reaches 3 or 4 grids each way,
// the level one 3 to 11. As with the overlapping rooms, both walls are laid before either floor,
// or the second wall would close off the first bar.
bool build_cross_room(int y, int x)
{
    const bool lit = roll_room_light();
    const int reach_y = 3 + pick_random_below(2);
    const int reach_x = 3 + pick_random_below(9);

    mark_room_grids(y - reach_y - 1, x - 2, y + reach_y + 1, x + 2, lit);
    mark_room_grids(y - 2, x - reach_x - 1, y + 2, x + reach_x + 1, lit);
    fill_rectangle(y - reach_y - 1, x - 2, y + reach_y + 1, x + 2, FEAT_OUTER_WALL);
    fill_rectangle(y - 2, x - reach_x - 1, y + 2, x + reach_x + 1, FEAT_OUTER_WALL);
    fill_rectangle(y - reach_y, x - 1, y + reach_y, x + 1, FEAT_FLOOR);
    fill_rectangle(y - 1, x - reach_x, y + 1, x + reach_x, FEAT_FLOOR);

    switch (pick_random_below(4)) {
    case 1:
        // The block fills the whole crossing, so the four arms now touch only at their corners: (y
        // - 2, x - 1) and (y - 1, x - 2) are diagonal neighbours. Tunnels still aim at this
        // centre, which works because dig_tunnel walks through room grids whatever stands on them.
        fill_rectangle(y - 1, x - 1, y + 1, x + 1, FEAT_INNER_WALL);
        break;
    case 2:
        // A small vault in the middle.
        draw_rectangle_outline(y - 1, x - 1, y + 1, x + 1, FEAT_INNER_WALL);
        // The outline has to come first, since the door replaces one of its grids. With a 3 x 3
        // outline the middle of each side borders the single inner grid directly.
        place_door_on_random_side(y - 1, x - 1, y + 1, x + 1, FEAT_SECRET_DOOR);
        spawn_object_on_grid(y, x, false, false, 0);
        place_vault_monsters_near(y, x, 3 + pick_random_below(2));
        place_traps_near(y, x, 4, 4, 2 + pick_random_below(3));
        break;
    case 3:
        // The tests run one after another, so the odds shrink: 1 in 3 for the pinched bars, 2 in 9
        // for the plus, 4 in 27 for the single pillar, and 8 in 27 for nothing at all.
        if (pick_random_below(3) == 0) {
            // The bars pinched shut around the middle.
            for (int dx : {-1, 1}) {
                // Of the three grids where each arm meets the crossing, the outer two are walled,
                // which leaves a gap one grid wide in the middle.
                set_feature_in_level(y - 2, x + dx, FEAT_INNER_WALL);
                set_feature_in_level(y + 2, x + dx, FEAT_INNER_WALL);
            }
            for (int dy : {-1, 1}) {
                set_feature_in_level(y + dy, x - 2, FEAT_INNER_WALL);
                set_feature_in_level(y + dy, x + 2, FEAT_INNER_WALL);
            }
            // The side midpoints are exactly the four gaps left above, such as (y - 2, x), so the
            // doors close the middle completely.
            if (pick_random_below(3) == 0) set_side_midpoints(y - 2, x - 2, y + 2, x + 2, FEAT_SECRET_DOOR);
        } else if (pick_random_below(3) == 0) {
            draw_inner_plus(y - 1, x - 1, y + 1, x + 1, FEAT_INNER_WALL);
        } else if (pick_random_below(3) == 0) {
            set_feature_in_level(y, x, FEAT_INNER_WALL);
        }
        break;
    default:
        break;
    }
    return true;
}

bool build_inner_room(int y, int x)
{
    const bool lit = roll_room_light();
    // The floor is 9 x 23 grids. The inner wall one grid further in leaves a walkway one grid wide
    // all round and a space of 5 x 19 inside, which the five cases below furnish.
    build_walled_floor(y - 4, x - 11, y + 4, x + 11, lit);
    draw_rectangle_outline(y - 3, x - 10, y + 3, x + 10, FEAT_INNER_WALL);

    switch (pick_random_below(5)) {
    case 0:
        place_door_on_random_side(y - 3, x - 10, y + 3, x + 10, FEAT_SECRET_DOOR);
        place_vault_monsters_near(y, x, 1);
        break;
    case 1: {
        // A locked closet in the middle with a treasure or a staircase.
        place_door_on_random_side(y - 3, x - 10, y + 3, x + 10, FEAT_SECRET_DOOR);
        draw_rectangle_outline(y - 1, x - 1, y + 1, x + 1, FEAT_INNER_WALL);
        // The draw gives 1 to 7 above the first closed door, so the first kind itself is never
        // used here.
        const int lock = FEAT_CLOSED_DOOR_FIRST + 1 + pick_random_below(7);
        place_door_on_random_side(y - 1, x - 1, y + 1, x + 1, lock);
        place_vault_monsters_near(y, x, 3 + pick_random_below(3));
        if (pick_random_below(5) == 0) {
            place_staircase_at_grid(y, x);
        } else {
            spawn_object_on_grid(y, x, false, false, 0);
        }
        place_traps_near(y, x, 4, 10, 3 + pick_random_below(3));
        break;
    }
    case 2:
        // Large pillars, perhaps with a small two-celled vault between them.
        place_door_on_random_side(y - 3, x - 10, y + 3, x + 10, FEAT_SECRET_DOOR);
        fill_rectangle(y - 1, x - 1, y + 1, x + 1, FEAT_INNER_WALL);
        // The two layouts set the side pillars two or three columns away from the middle one: x -
        // 6 to x - 4 leaves x - 3 and x - 2 free, while x - 7 to x - 5 leaves x - 4 to x - 2.
        if (pick_random_below(2) == 0) {
            fill_rectangle(y - 1, x - 6, y + 1, x - 4, FEAT_INNER_WALL);
            fill_rectangle(y - 1, x + 4, y + 1, x + 6, FEAT_INNER_WALL);
        } else {
            fill_rectangle(y - 1, x - 7, y + 1, x - 5, FEAT_INNER_WALL);
            fill_rectangle(y - 1, x + 5, y + 1, x + 7, FEAT_INNER_WALL);
        }
        if (pick_random_below(3) == 0) {
            // The outline ties the pillars together and shuts a cell of two or three grids in row
            // y on either side of the middle pillar. Columns x - 2 and x + 2 lie inside the cells
            // in both layouts, so monsters and objects are centred there.
            draw_rectangle_outline(y - 1, x - 5, y + 1, x + 5, FEAT_INNER_WALL);
            // The sum gives y - 1 or y + 1, so the door is in the upper or the lower wall. Column
            // x - 3 belongs to the cell whichever pillars were drawn.
            set_feature_in_level(y - 1 + 2 * pick_random_below(2), x - 3, FEAT_SECRET_DOOR);
            set_feature_in_level(y - 1 + 2 * pick_random_below(2), x + 3, FEAT_SECRET_DOOR);
            place_vault_monsters_near(y, x - 2, 1 + pick_random_below(2));
            place_vault_monsters_near(y, x + 2, 1 + pick_random_below(2));
            if (pick_random_below(3) == 0) spawn_object_on_grid(y, x - 2, false, false, 0);
            if (pick_random_below(3) == 0) spawn_object_on_grid(y, x + 2, false, false, 0);
        }
        break;
    case 3:
        // A maze of checkerboard walls.
        place_door_on_random_side(y - 3, x - 10, y + 3, x + 10, FEAT_SECRET_DOOR);
        for (int ty = y - 2; ty <= y + 2; ty++) {
            for (int tx = x - 9; tx <= x + 9; tx++) {
                // Grids with an odd sum of coordinates become wall, so every floor grid of the
                // maze has only diagonal floor neighbours.
                if ((ty + tx) & 1) set_feature_in_level(ty, tx, FEAT_INNER_WALL);
            }
        }
        place_vault_monsters_near(y, x - 3, 1 + pick_random_below(5));
        place_vault_monsters_near(y, x + 3, 1 + pick_random_below(5));
        place_traps_near(y, x - 3, 2, 8, 1 + pick_random_below(3));
        place_traps_near(y, x + 3, 2, 8, 1 + pick_random_below(3));
        place_objects_near(y, x, 3);
        break;
    case 4: {
        // Four small rooms, each with a secret door.
        draw_inner_plus(y - 3, x - 10, y + 3, x + 10, FEAT_INNER_WALL);
        // The plus leaves four rooms of 2 x 9 grids. Using the same m on both sides of the centre
        // gives each of them a door, either all in the short walls or all in the long ones. At the
        // largest m the door is the corner grid, which touches its room only diagonally.
        if (pick_random_below(2) == 0) {
            const int m = 1 + pick_random_below(3);
            set_feature_in_level(y - m, x - 10, FEAT_SECRET_DOOR);
            set_feature_in_level(y + m, x - 10, FEAT_SECRET_DOOR);
            set_feature_in_level(y - m, x + 10, FEAT_SECRET_DOOR);
            set_feature_in_level(y + m, x + 10, FEAT_SECRET_DOOR);
        } else {
            const int m = 1 + pick_random_below(10);
            set_feature_in_level(y - 3, x - m, FEAT_SECRET_DOOR);
            set_feature_in_level(y - 3, x + m, FEAT_SECRET_DOOR);
            set_feature_in_level(y + 3, x - m, FEAT_SECRET_DOOR);
            set_feature_in_level(y + 3, x + m, FEAT_SECRET_DOOR);
        }
        place_objects_near(y, x, 3 + pick_random_below(2));
        // The two calls are centred just below and just above the dividing wall, so both halves
        // get their own draw of 1 to 4 monsters.
        place_vault_monsters_near(y + 1, x, 1 + pick_random_below(4));
        place_vault_monsters_near(y - 1, x, 1 + pick_random_below(4));
        break;
    }
    default:
        break;
    }
    return true;
}

// The four builders in this file always succeed, while others may refuse. A false result tells
// place_room to claim no blocks and record no centre.
bool build_room_of_type(int type, int y, int x)
{
    switch (type) {
    case ROOM_SIMPLE: return build_simple_room(y, x);
    case ROOM_OVERLAPPING: return build_overlapping_rooms(y, x);
    case ROOM_CROSS: return build_cross_room(y, x);
    case ROOM_INNER: return build_inner_room(y, x);
    case ROOM_MONSTER_PIT: return build_monster_room(y, x);
    case ROOM_MONSTER_NEST: return build_monster_nest(y, x);
    case ROOM_LESSER_VAULT: return build_lesser_vault(y, x);
    case ROOM_GREATER_VAULT: return build_greater_vault(y, x);
    case ROOM_QUEST_VAULT: return build_quest_vault(y, x);
    case ROOM_STARBURST: return build_starburst_room(y, x, false);
    case ROOM_LARGE_STARBURST: return build_starburst_room(y, x, true);
    default: return false;
    }
}

// --- tunnels ---

// Toward the target along one axis; when both differ, either at random.
void aim_tunnel(int y1, int x1, int y2, int x2, int *dy, int *dx)
{
    *dy = (y1 < y2) ? 1 : (y1 > y2) ? -1 : 0;
    *dx = (x1 < x2) ? 1 : (x1 > x2) ? -1 : 0;
    // A tunnel never steps diagonally, so one axis has to give way. From (5, 5) to (9, 20) the
    // step is down or right with equal odds. On the target itself both steps are 0.
    if (*dy && *dx) {
        if (pick_random_below(2) == 0) {
            *dy = 0;
        } else {
            *dx = 0;
        }
    }
}

// One of the four straight steps: the first four of straight_first_neighbours.
void turn_tunnel_at_random(int *dy, int *dx)
{
    const int direction = straight_first_neighbours[pick_random_below(4)];
    *dy = direction_dy[direction];
    *dx = direction_dx[direction];
}

// One time in ten the aimed step is replaced by any of the four straight ones, even one leading
// away from the target. This makes the corridors wander.
void reaim_tunnel(int y1, int x1, int y2, int x2, int *dy, int *dx)
{
    aim_tunnel(y1, x1, y2, x2, dy, dx);
    if (pick_random_below(100) < TUNNEL_RANDOM_TURN_CHANCE) turn_tunnel_at_random(dy, dx);
}

// A grid off the level counts as no wall, so a door frame is never completed by the level's edge.
bool is_wall_feature(int y, int x) { return check_grid_in_level(y, x) && level_map.feature[y][x] > FEAT_RUBBLE; }

// Walls beyond 49 on both sides, across one axis or the other.
bool check_door_frame(int y, int x)
{
    return (is_wall_feature(y - 1, x) && is_wall_feature(y + 1, x)) ||
           (is_wall_feature(y, x - 1) && is_wall_feature(y, x + 1));
}

// Open corridor floor beside the grid, not in a room.
int count_corridor_floors_beside(int y, int x)
{
    int count = 0;
    for (int k = 0; k < 4; k++) {
        const int d = straight_first_neighbours[k];
        const int ty = y + direction_dy[d], tx = x + direction_dx[d];
        if (!check_grid_in_level(ty, tx)) continue;
        if (level_map.feature[ty][tx] != FEAT_FLOOR) continue;
        if (level_map.grid_info[ty][tx] & (GRID_ROOM | GRID_BLOCKS_SIGHT)) continue;
        count++;
    }
    return count;
}

// connect_rooms calls this for the four grids around each recorded crossing. A door needs at least
// two corridor floors beside it, so that it stands in a passage, and walls on two opposite sides,
// so that it cannot simply be walked around.
void try_door_at(int y, int x)
{
    if (!check_grid_in_level(y, x)) return;
    if (level_map.feature[y][x] > FEAT_RUBBLE) return;
    if (level_map.grid_info[y][x] & GRID_ROOM) return;
    if (pick_random_below(100) >= DOOR_CHANCE) return;
    if (count_corridor_floors_beside(y, x) >= 2 && check_door_frame(y, x)) place_door_of_random_kind(y, x);
}

// --- the player's first grid ---

// A room grid along one of the eight directions, before a wall cuts the line.
bool check_room_in_sight(int y, int x)
{
    for (int d : keypad_neighbours) {
        int ty = y, tx = x;
        for (int step = 0; step < SIGHT_CHECK_STEPS; step++) {
            ty += direction_dy[d];
            tx += direction_dx[d];
            if (!check_grid_in_level(ty, tx)) break;
            // The room test comes before the wall test. The walls of a room carry the room bit
            // too, so seeing a room from outside already counts.
            if (level_map.grid_info[ty][tx] & GRID_ROOM) return true;
            const int feature = level_map.feature[ty][tx];
            if (feature >= FEAT_SECRET_DOOR && feature <= FEAT_PERMANENT_LAST) break;
        }
    }
    return false;
}

// The outer, inner and solid walls of rooms are left out, so check_sealed_granite turns down rock
// that touches a room.
bool is_sealing_feature(int feature)
{
    return feature == FEAT_GRANITE || (feature >= FEAT_PERMANENT_FIRST && feature <= FEAT_PERMANENT_LAST);
}

// Granite with granite or permanent wall on all eight sides: untouched rock.
bool check_sealed_granite(int y, int x)
{
    // The interior test must come first: it is what allows the eight neighbours to be read below
    // without a bounds check for each.
    if (!check_grid_in_interior(y, x) || level_map.feature[y][x] != FEAT_GRANITE) return false;
    for (int d : keypad_neighbours) {
        if (!is_sealing_feature(level_map.feature[y + direction_dy[d]][x + direction_dx[d]])) return false;
    }
    return true;
}

// Tells connect_rooms whether the player can start at the end of a tunnel of their own. That needs
// rock no room has claimed.
bool any_block_free()
{
    for (int r = 0; r < level_builder.block_rows; r++) {
        for (int c = 0; c < level_builder.block_columns; c++) {
            if (!level_builder.block_used[r][c]) return true;
        }
    }
    return false;
}

// --- quests ---

// The monsters a kill quest at this depth asks for, marked as the quest's.
void place_quest_monsters(int depth)
{
    const int kind = get_quest_type_at_level(depth);
    const bool many = kind == QUEST_FIXED || kind == QUEST_KILL_RACE;
    const bool unique = kind == QUEST_FIXED_UNIQUE || kind == QUEST_KILL_UNIQUE;
    // Levels without a kill quest leave here, and so does a level for which the data tables are
    // not loaded, before any of them is read.
    if ((!many && !unique) || !quest_info || !monster_info || !game_limits || !monster_list) return;
    const quest_entry &quest = quest_info[find_quest_at_level(depth)];
    const int race = quest.race;
    if (race <= 0 || race >= game_limits->monster_count) return;

    // Kills already made count towards the quest: 10 needed and 4 killed leaves 6 wanted. For a
    // unique it is always one.
    const int wanted = many ? quest.needed - quest.killed : 1;
    // A race that cannot be placed (a dead unique, too many alive, no room) stops the
    // placing once the tries are spent; the level goes on without them.
    for (int tries = 0; tries < QUEST_PLACEMENT_TRIES && monster_info[race].alive < wanted; tries++) {
        int y, x;
        if (!find_random_empty_floor(&y, &x)) break;
        // The living are counted for the whole race, so those that the ordinary spawning put on
        // the level earlier reduce what is placed here. The count is read again before each try,
        // as one placement can bring company.
        spawn_monster_with_company(y, x, race, true, true);
    }
    // Marks every listed monster of the race, however it came to the level, not just the ones
    // placed above.
    for (int m = 1; m < monster_high_mark; m++) {
        if (monster_list[m].race == race) monster_list[m].state |= MONSTER_STATE_QUEST_ROOM;
    }
}

}  // namespace

// --- routines every room builder shares ---

bool check_grid_empty_floor(int y, int x)
{
    // The bounds test guards the three map reads after it. Doors, stairs, traps and rubble are
    // features other than floor, so a grid that already holds one is not offered again.
    return check_grid_in_level(y, x) && level_map.feature[y][x] == FEAT_FLOOR && level_map.object_index[y][x] == 0 &&
           level_map.monster_index[y][x] == 0;
}

void fill_level_with_granite()
{
    const int height = get_level_height(), width = get_level_width();
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) set_grid_feature(y, x, FEAT_GRANITE);
    }
}

void draw_permanent_border()
{
    const int height = get_level_height(), width = get_level_width();
    // Without this an empty level would write to row or column -1.
    if (height <= 0 || width <= 0) return;
    for (int x = 0; x < width; x++) {
        set_grid_feature(0, x, FEAT_PERMANENT_LAST);
        set_grid_feature(height - 1, x, FEAT_PERMANENT_LAST);
    }
    for (int y = 0; y < height; y++) {
        set_grid_feature(y, 0, FEAT_PERMANENT_LAST);
        set_grid_feature(y, width - 1, FEAT_PERMANENT_LAST);
    }
}

// Both corners are included, and a rectangle whose end lies before its start draws nothing.
void fill_rectangle(int y1, int x1, int y2, int x2, int feature)
{
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) set_feature_in_level(y, x, feature);
    }
}

void draw_rectangle_outline(int y1, int x1, int y2, int x2, int feature)
{
    for (int x = x1; x <= x2; x++) {
        set_feature_in_level(y1, x, feature);
        set_feature_in_level(y2, x, feature);
    }
    for (int y = y1; y <= y2; y++) {
        set_feature_in_level(y, x1, feature);
        set_feature_in_level(y, x2, feature);
    }
}

// The arms run right up to the given corners' rows and columns, so they also overwrite the middle
// of each side. Midpoints round down: 10 to 13 gives 11.
void draw_inner_plus(int y1, int x1, int y2, int x2, int feature)
{
    const int ymid = (y1 + y2) / 2, xmid = (x1 + x2) / 2;
    for (int x = x1; x <= x2; x++) set_feature_in_level(ymid, x, feature);
    for (int y = y1; y <= y2; y++) set_feature_in_level(y, xmid, feature);
}

void set_side_midpoints(int y1, int x1, int y2, int x2, int feature)
{
    const int ymid = (y1 + y2) / 2, xmid = (x1 + x2) / 2;
    set_feature_in_level(y1, xmid, feature);
    set_feature_in_level(y2, xmid, feature);
    set_feature_in_level(ymid, x1, feature);
    set_feature_in_level(ymid, x2, feature);
}

void place_door_on_random_side(int y1, int x1, int y2, int x2, int feature)
{
    const int ymid = (y1 + y2) / 2, xmid = (x1 + x2) / 2;
    switch (pick_random_below(4)) {
    case 0: set_feature_in_level(y1, xmid, feature); break;
    case 1: set_feature_in_level(y2, xmid, feature); break;
    case 2: set_feature_in_level(ymid, x1, feature); break;
    default: set_feature_in_level(ymid, x2, feature); break;
    }
}

// Bits are only ever added. Where two rooms overlap, neither call takes away what the other or an
// earlier one has set.
void mark_room_grids(int y1, int x1, int y2, int x2, bool lit)
{
    const std::uint16_t bits = lit ? (GRID_ROOM | GRID_GLOWING) : GRID_ROOM;
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) {
            if (check_grid_in_level(y, x)) level_map.grid_info[y][x] |= bits;
        }
    }
}

// Scatters up to count traps in the box of yd rows and xd columns around the centre. Each trap has
// five tries, and a try is spent when the grid is not empty floor, so a crowded box gets fewer
// traps.
void place_traps_near(int y, int x, int yd, int xd, int count)
{
    for (int k = 0; k < count; k++) {
        for (int tries = 0; tries < VAULT_TRAP_TRIES; tries++) {
            int ty = y, tx = x;
            bool inside = false;
            for (int draws = 0; draws < RANDOM_GRID_TRIES && !inside; draws++) {
                ty = spread_around(y, yd);
                tx = spread_around(x, xd);
                inside = check_grid_in_interior(ty, tx);
            }
            // A thousand draws without one interior grid mean that the box hardly touches the
            // level's interior, so the remaining traps are given up too rather than searched for
            // again.
            if (!inside) return;
            if (!check_grid_empty_floor(ty, tx)) continue;
            place_hidden_trap(ty, tx);
            break;
        }
    }
}

// Each monster has nine tries at a grid near the centre that does not block sight, holds no
// monster and is no trap. One that finds none is left out.
void place_vault_monsters_near(int y, int x, int count)
{
    for (int k = 0; k < count; k++) {
        for (int tries = 0; tries < VAULT_MONSTER_TRIES; tries++) {
            int ty, tx;
            pick_nearby_grid(&ty, &tx, y, x, 1);
            if (check_grid_blocks_sight(ty, tx) || level_map.monster_index[ty][tx] != 0) continue;
            const int feature = level_map.feature[ty][tx];
            if (is_player_trap_feature(feature)) continue;
            // Vault monsters are picked as if the level were two deeper. The old value goes back
            // right after the spawn, since monster_level is shared and would otherwise climb by
            // two with each monster.
            const std::int16_t level = monster_level;
            monster_level = static_cast<std::int16_t>(level + 2);
            spawn_random_monster_at(ty, tx, true, true);
            monster_level = level;
            break;
        }
    }
}

// Draws from a box of 5 rows by 7 columns, with eleven tries per item. One item in four is gold.
// The floor test keeps items off walls and doors, and the object test prevents stacking.
void place_objects_near(int y, int x, int count)
{
    for (int k = 0; k < count; k++) {
        for (int tries = 0; tries < VAULT_OBJECT_TRIES; tries++) {
            const int ty = spread_around(y, 2), tx = spread_around(x, 3);
            if (!check_grid_in_level(ty, tx)) continue;
            if (level_map.feature[ty][tx] != FEAT_FLOOR || level_map.object_index[ty][tx] != 0) continue;
            if (pick_random_below(4) == 0) {
                spawn_gold_on_grid(ty, tx);
            } else {
                spawn_object_on_grid(ty, tx, false, false, 0);
            }
            break;
        }
    }
}

// Draws grids over the whole level until one fits the wanted set, then places one thing of the
// given kind. Any set other than corridor or room means anywhere, and any kind not listed means an
// object. A count of zero or less places nothing.
void place_random_features(int set, int kind, int count)
{
    const int height = get_level_height(), width = get_level_width();
    for (int k = 0; k < count; k++) {
        bool placed = false;
        for (int tries = 0; tries < RANDOM_GRID_TRIES && !placed; tries++) {
            const int y = pick_random_below(static_cast<std::uint32_t>(height));
            const int x = pick_random_below(static_cast<std::uint32_t>(width));
            if (!check_grid_empty_floor(y, x)) continue;
            const bool in_room = (level_map.grid_info[y][x] & GRID_ROOM) != 0;
            if (set == FEATURE_SET_CORRIDOR && in_room) continue;
            if (set == FEATURE_SET_ROOM && !in_room) continue;
            switch (kind) {
            case FEATURE_RUBBLE: set_grid_feature(y, x, FEAT_RUBBLE); break;
            case FEATURE_TRAP: place_hidden_trap(y, x); break;
            case FEATURE_GOLD: spawn_gold_on_grid(y, x); break;
            default: spawn_object_on_grid(y, x, false, false, 0); break;
            }
            placed = true;
        }
        // No such grid in that many draws: the level has none left to give.
        if (!placed) return;
    }
}

// Looks at the four straight neighbours only. Three walls mark a dead end, which is what the
// stairs and the player's first grid look for. Grids off the level do not count.
int count_adjacent_walls(int y, int x)
{
    int count = 0;
    for (int k = 0; k < 4; k++) {
        const int d = straight_first_neighbours[k];
        const int ty = y + direction_dy[d], tx = x + direction_dx[d];
        if (check_grid_in_level(ty, tx) && level_map.feature[ty][tx] >= FEAT_GRANITE) count++;
    }
    return count;
}

// Above depth 2 the kind is always a plain staircase. Deeper down a shaft comes up half the time.
int pick_up_staircase_kind()
{
    if (current_depth() < 2 || pick_random_below(2) == 0) return FEAT_UP_STAIRCASE;
    return FEAT_UP_SHAFT;
}

// A quest on the next level rules out a shaft, as does a depth beyond 125. Otherwise shaft and
// staircase are equally likely.
int pick_down_staircase_kind()
{
    const int depth = current_depth();
    if (depth > DEEPEST_DEPTH_WITH_DOWN_SHAFTS || get_quest_type_at_level(depth + 1) != 0 ||
        pick_random_below(2) == 0) {
        return FEAT_DOWN_STAIRCASE;
    }
    return FEAT_DOWN_SHAFT;
}

void place_staircase_at_grid(int y, int x)
{
    // An occupied or changed grid is left as it is, so the call may place nothing.
    if (!check_grid_empty_floor(y, x)) return;
    const int depth = current_depth();
    int kind;
    if (depth == 0) {
        kind = FEAT_DOWN_STAIRCASE;
    } else if (get_quest_type_at_level(depth) != 0 || depth > DEEPEST_DEPTH_WITH_DOWN_STAIRS) {
        kind = pick_random_below(2) == 0 ? FEAT_UP_SHAFT : FEAT_UP_STAIRCASE;
    } else if (pick_random_below(2) == 0) {
        // Below depth 1, with no quest here or on the next level, each of the four kinds comes up
        // one time in four. At depth 1 the shafts drop out and their share goes to the plain
        // staircases.
        kind = (pick_random_below(2) == 0 && depth != 1) ? FEAT_UP_SHAFT : FEAT_UP_STAIRCASE;
    } else if (depth == 1 || get_quest_type_at_level(depth + 1) != 0) {
        kind = FEAT_DOWN_STAIRCASE;
    } else {
        kind = pick_random_below(2) == 0 ? FEAT_DOWN_SHAFT : FEAT_DOWN_STAIRCASE;
    }
    set_grid_feature(y, x, kind);
}

// --- the classic level ---

bool place_room(int block_row, int block_column, int type)
{
    // Checked before the table lookup, since the type is its index.
    if (type <= ROOM_NONE || type >= ROOM_TYPE_COUNT) return false;
    const room_kind_entry &kind = room_kind_table[type];
    if (current_depth() < kind.min_depth) return false;
    // Pits and nests share one flag, so a level holds at most one of the two.
    if ((type == ROOM_MONSTER_PIT || type == ROOM_MONSTER_NEST) && level_builder.monster_room_placed) return false;

    const int y1 = block_row + kind.dy1, y2 = block_row + kind.dy2;
    const int x1 = block_column + kind.dx1, x2 = block_column + kind.dx2;
    if (y1 < 0 || x1 < 0 || y2 >= level_builder.block_rows || x2 >= level_builder.block_columns) return false;
    // The first test holds the room to this level's size, this one to the fixed size of
    // block_used, which the loops below index.
    if (y2 >= BLOCK_ROWS_MAX || x2 >= BLOCK_COLUMNS_MAX) return false;
    for (int r = y1; r <= y2; r++) {
        for (int c = x1; c <= x2; c++) {
            if (level_builder.block_used[r][c]) return false;
        }
    }

    // The grid in the middle of the claimed blocks, with a block of 11 grids: row 2 alone gives (2
    // + 2 + 1) * 11 / 2 = 27, the middle of grids 22 to 32. Rows 3 to 5 give 49, the middle of 33
    // to 65.
    const int y = (y1 + y2 + 1) * BLOCK_SIZE / 2;
    const int x = (x1 + x2 + 1) * BLOCK_SIZE / 2;
    if (!build_room_of_type(type, y, x)) return false;

    // With the list full the room still stands and claims its blocks, but connect_rooms will not
    // know of it.
    if (level_builder.centre_count < ROOM_CENTRES_MAX) {
        level_builder.centre_y[level_builder.centre_count] = static_cast<byte>(y);
        level_builder.centre_x[level_builder.centre_count] = static_cast<byte>(x);
        level_builder.centre_type[level_builder.centre_count] = static_cast<byte>(type);
        level_builder.centre_count++;
    }
    for (int r = y1; r <= y2; r++) {
        for (int c = x1; c <= x2; c++) level_builder.block_used[r][c] = true;
    }
    if (type == ROOM_MONSTER_PIT || type == ROOM_MONSTER_NEST) level_builder.monster_room_placed = true;
    return true;
}

// Walks from the first point towards the second and only notes the corridor grids on the way,
// carving them at the end. Until then the tunnel sees its own path as rock, so it does not take
// itself for another corridor. The start grid is not noted, which is why
// place_player_at_tunnel_end turns it into floor itself.
void dig_tunnel(int y1, int x1, int y2, int x2)
{
    // These two lists belong to a single tunnel. The door list is not reset here: it grows over
    // all tunnels until connect_rooms works through it.
    level_builder.piercing_count = 0;
    level_builder.tunnel_count = 0;
    const int start_y = y1, start_x = x1;
    int dy, dx;
    aim_tunnel(y1, x1, y2, x2, &dy, &dx);
    // Set while the tunnel follows open ground, so that one crossing gives one door spot rather
    // than one for each grid. Digging rock clears it.
    bool door_flag = false;

    for (int steps = 0; (y1 != y2 || x1 != x2) && steps <= TUNNEL_STEP_LIMIT; steps++) {
        // Otherwise the direction stays as it is, which gives straight stretches. It is also the
        // way out when a wall blocks the tunnel: a blocked step leaves the position alone, and a
        // later pass turns.
        if (pick_random_below(100) < TUNNEL_REAIM_CHANCE) reaim_tunnel(y1, x1, y2, x2, &dy, &dx);

        int ty = y1 + dy, tx = x1 + dx;
        int redraws = 0;
        while (!check_grid_in_interior(ty, tx) && redraws++ < TUNNEL_REDRAW_LIMIT) {
            reaim_tunnel(y1, x1, y2, x2, &dy, &dx);
            ty = y1 + dy;
            tx = x1 + dx;
        }
        if (!check_grid_in_interior(ty, tx)) break;

        const int feature = level_map.feature[ty][tx];
        // The tunnel does not move, but the step still counts towards the limit, so a tunnel that
        // stays stuck ends.
        if (feature == FEAT_PERMANENT_SOLID || feature == FEAT_PERMANENT_OUTER || feature == FEAT_SOLID_WALL) continue;

        if (feature == FEAT_OUTER_WALL) {
            // Through a room's wall, unless another wall lies right behind it.
            const int beyond_y = ty + dy, beyond_x = tx + dx;
            if (!check_grid_in_level(beyond_y, beyond_x)) continue;
            const int beyond = level_map.feature[beyond_y][beyond_x];
            // Going lengthwise along a room's wall, the next grid behind is wall as well, so the
            // tunnel can only cross a wall from one side to the other and not hollow it out.
            if (beyond == FEAT_PERMANENT_SOLID || beyond == FEAT_PERMANENT_OUTER || beyond == FEAT_OUTER_WALL ||
                beyond == FEAT_SOLID_WALL) {
                continue;
            }
            y1 = ty;
            x1 = tx;
            if (level_builder.piercing_count < WALL_PIERCINGS_MAX) {
                level_builder.piercing_y[level_builder.piercing_count] = static_cast<byte>(y1);
                level_builder.piercing_x[level_builder.piercing_count] = static_cast<byte>(x1);
                level_builder.piercing_count++;
            }
            // The wall around the opening becomes solid, so no second tunnel pierces beside it.
            for (int wy = y1 - 1; wy <= y1 + 1; wy++) {
                for (int wx = x1 - 1; wx <= x1 + 1; wx++) {
                    // The opening lies within this square and turns solid too. It becomes floor in
                    // the last loop, from the piercing list.
                    if (check_grid_in_level(wy, wx) && level_map.feature[wy][wx] == FEAT_OUTER_WALL) {
                        set_grid_feature(wy, wx, FEAT_SOLID_WALL);
                    }
                }
            }
        } else if (level_map.grid_info[ty][tx] & GRID_ROOM) {
            // Inside a room the tunnel passes over everything without changing it, so inner walls
            // and vault doors stay whole.
            y1 = ty;
            x1 = tx;
        } else if (feature >= FEAT_GRANITE) {
            if (level_builder.tunnel_count < TUNNEL_GRIDS_MAX) {
                level_builder.tunnel_y[level_builder.tunnel_count] = static_cast<byte>(ty);
                level_builder.tunnel_x[level_builder.tunnel_count] = static_cast<byte>(tx);
                level_builder.tunnel_count++;
            }
            y1 = ty;
            x1 = tx;
            door_flag = false;
        } else {
            // Open ground: a crossing of corridors.
            y1 = ty;
            x1 = tx;
            if (!door_flag) {
                if (level_builder.door_count < DOOR_SPOTS_MAX) {
                    level_builder.door_y[level_builder.door_count] = static_cast<byte>(y1);
                    level_builder.door_x[level_builder.door_count] = static_cast<byte>(x1);
                    level_builder.door_count++;
                }
                door_flag = true;
            }
            // Having met a corridor, the tunnel is already joined to something and usually ends
            // there, but only when it is more than 10 rows or columns from its start. Begun in
            // column 20, it may stop from column 31 on. Nearer than that it goes on.
            if (pick_random_below(100) < TUNNEL_STOP_CHANCE &&
                (std::abs(y1 - start_y) > TUNNEL_STOP_DISTANCE || std::abs(x1 - start_x) > TUNNEL_STOP_DISTANCE)) {
                break;
            }
        }
    }

    // The corridor is carved before the openings are, so that the door test below judges the frame
    // with the tunnel's floor in place.
    for (int i = 0; i < level_builder.tunnel_count; i++) {
        set_grid_feature(level_builder.tunnel_y[i], level_builder.tunnel_x[i], FEAT_FLOOR);
    }
    for (int i = 0; i < level_builder.piercing_count; i++) {
        const int y = level_builder.piercing_y[i], x = level_builder.piercing_x[i];
        set_grid_feature(y, x, FEAT_FLOOR);
        if (pick_random_below(PIERCING_DOOR_CHANCE) == 0 && check_door_frame(y, x)) place_door_of_random_kind(y, x);
    }
}

// Picks an unclaimed block, then a grid of untouched rock in it, and digs from there to the
// nearest room centre that is not in a vault. The player then starts at a dead end. Each step that
// fails returns false, which makes connect_rooms give up the level.
bool place_player_at_tunnel_end()
{
    grid_candidates blocks;
    for (int r = 0; r < level_builder.block_rows; r++) {
        for (int c = 0; c < level_builder.block_columns; c++) {
            // Here the list holds block rows and columns, which are turned into grids further
            // down.
            if (!level_builder.block_used[r][c]) offer_candidate(blocks, r, c);
        }
    }
    if (blocks.count == 0) {
        report_layout_failure("未使用の場所がない。");
        return false;
    }

    int y = 0, x = 0;
    bool found = false;
    for (int tries = 0; tries < TUNNEL_END_TRIES && !found; tries++) {
        const int k = pick_random_below(static_cast<std::uint32_t>(blocks.count));
        // A block's first grid plus 0 to 10: block row 2 gives grid rows 22 to 32.
        y = blocks.y[k] * BLOCK_SIZE + pick_random_below(BLOCK_SIZE);
        x = blocks.x[k] * BLOCK_SIZE + pick_random_below(BLOCK_SIZE);
        found = check_sealed_granite(y, x);
    }
    if (!found) {
        report_layout_failure("空いている場所がない。");
        return false;
    }

    int best = -1, best_distance = 0;
    for (int i = 0; i < level_builder.centre_count; i++) {
        const int cy = level_builder.centre_y[i], cx = level_builder.centre_x[i];
        // The player's own tunnel must not lead into a vault. If every centre lies in one, best
        // stays -1 and the search fails.
        if (level_map.grid_info[cy][cx] & GRID_VAULT) continue;
        const int distance = measure_grid_distance(y, x, cy, cx);
        if (best < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    if (best < 0) return false;

    dig_tunnel(y, x, level_builder.centre_y[best], level_builder.centre_x[best]);
    // The tunnel must leave exactly one way out or none: if it wandered back past the start, fewer
    // than three walls remain and the place is refused. The grid becomes floor only after this
    // test.
    if (count_adjacent_walls(y, x) < 3) return false;
    set_grid_feature(y, x, FEAT_FLOOR);
    return put_player_at_grid(y, x);
}

// Puts each staircase on a dead-end floor grid. The asked kind holds for the first one, and later
// ones may be shafts. Depth 0 and the levels with only ways up override the kind altogether.
bool place_staircases(int feature, int count)
{
    const int rooms = level_builder.centre_count;
    // Four rooms always get one staircase. Otherwise there are at most half as many as rooms: with
    // 9 rooms, 5 wanted become 4.
    if (rooms == 4) {
        count = 1;
    } else if (count > rooms / 2) {
        count = rooms / 2;
    }
    const int depth = current_depth();
    const int quest = get_quest_type_at_level(depth);
    const bool only_up = quest == QUEST_FIXED || quest == QUEST_FIXED_UNIQUE || depth > DEEPEST_DEPTH_WITH_DOWN_STAIRS;
    const int height = get_level_height(), width = get_level_width();

    for (int i = 0; i < count; i++) {
        grid_candidates spots;
        // The level is scanned again for every staircase, because the one just placed is no longer
        // floor and must not be chosen twice.
        for (int y = 1; y < height - 1; y++) {
            for (int x = 1; x < width - 1; x++) {
                if (check_grid_empty_floor(y, x) && count_adjacent_walls(y, x) >= 3) offer_candidate(spots, y, x);
            }
        }
        if (spots.count == 0) return false;
        const int k = pick_random_below(static_cast<std::uint32_t>(spots.count));

        int kind;
        if (depth == 0) {
            kind = FEAT_DOWN_STAIRCASE;
        } else if (only_up) {
            // Here the order is the reverse of the usual one: the first may be a shaft and the
            // rest are plain.
            kind = i == 0 ? pick_up_staircase_kind() : FEAT_UP_STAIRCASE;
        } else if (i == 0) {
            kind = feature;
        } else {
            kind = feature == FEAT_UP_STAIRCASE ? pick_up_staircase_kind() : pick_down_staircase_kind();
        }
        set_grid_feature(spots.y[k], spots.x[k], kind);
    }
    return true;
}

// Starts within 10 rows and 15 columns of the level's centre and moves in one of the eight
// directions until it leaves the level, which is the success. At each step five grids are drawn
// from the 5 x 5 square around it, so the vein is ragged and has gaps.
bool build_streamer(int feature, int treasure_chance)
{
    const int height = get_level_height(), width = get_level_width();
    int y = height / 2 - 10 + pick_random_below(21);
    int x = width / 2 - 15 + pick_random_below(31);
    const int direction = keypad_neighbours[pick_random_below(NEIGHBOUR_COUNT)];
    const int dy = direction_dy[direction], dx = direction_dx[direction];

    // Counts over the whole vein, not per grid, so near the edge the inner loop cannot run on for
    // long.
    int redraws = 0;
    for (int steps = 0; steps < STREAMER_LIMIT; steps++) {
        for (int i = 0; i < 5; i++) {
            int ty, tx;
            for (;;) {
                ty = spread_around(y, 2);
                tx = spread_around(x, 2);
                if (check_grid_in_level(ty, tx)) break;
                if (++redraws > STREAMER_LIMIT) return false;
            }
            const int here = level_map.feature[ty][tx];
            // Only features from granite to the solid wall turn into mineral, so corridors and
            // room floors keep their shape.
            if (here < FEAT_GRANITE || here > FEAT_SOLID_WALL) continue;
            const bool treasure = pick_random_below(static_cast<std::uint32_t>(treasure_chance)) == 0;
            // The variety with treasure is numbered four above the plain one. A chance of 90 means
            // one grid in 90.
            set_grid_feature(ty, tx, treasure ? feature + 4 : feature);
        }
        y += dy;
        x += dx;
        if (!check_grid_in_level(y, x)) return true;
    }
    return false;
}

// Joins the rooms in a ring, then adds the player's tunnel, the doors, the stairs and the veins,
// in that order. Any false result means the level is incomplete and cannot be used.
bool connect_rooms()
{
    const int n = level_builder.centre_count;
    // Shuffles the rooms so the tunnels do not follow the order of building. The three arrays are
    // swapped together, since one index describes one room in all of them.
    for (int i = 0; i < n; i++) {
        const int a = pick_random_below(static_cast<std::uint32_t>(n));
        const int b = pick_random_below(static_cast<std::uint32_t>(n));
        std::swap(level_builder.centre_y[a], level_builder.centre_y[b]);
        std::swap(level_builder.centre_x[a], level_builder.centre_x[b]);
        std::swap(level_builder.centre_type[a], level_builder.centre_type[b]);
    }
    if (n > 0) {
        // Starting from the last room closes the ring: with three rooms the tunnels run 2 to 0, 0
        // to 1 and 1 to 2.
        int y = level_builder.centre_y[n - 1], x = level_builder.centre_x[n - 1];
        for (int i = 0; i < n; i++) {
            dig_tunnel(y, x, level_builder.centre_y[i], level_builder.centre_x[i]);
            y = level_builder.centre_y[i];
            x = level_builder.centre_x[i];
        }
    }

    // If the rooms claimed every block, the player is left without a place for now, and
    // place_rubble_traps_player finds one.
    if (any_block_free() && !place_player_at_tunnel_end()) {
        report_layout_failure("プレイヤーの位置が確定できない。");
        return false;
    }

    // Doors wait until every tunnel is dug, the player's included, because a later tunnel could
    // open the walls of a door frame.
    for (int i = 0; i < level_builder.door_count; i++) {
        const int y = level_builder.door_y[i], x = level_builder.door_x[i];
        try_door_at(y - 1, x);
        try_door_at(y + 1, x);
        try_door_at(y, x - 1);
        try_door_at(y, x + 1);
    }

    if (!place_staircases(FEAT_DOWN_STAIRCASE, 4 + pick_random_below(2))) {
        report_layout_failure("下り階段の配置に失敗");
        return false;
    }
    if (!place_staircases(FEAT_UP_STAIRCASE, 2 + pick_random_below(2))) {
        report_layout_failure("上り階段の配置に失敗");
        return false;
    }

    // Three magma veins with treasure in one grid of 90, then two of quartz with one in 40. A
    // single vein that fails gives up the level.
    for (int i = 0; i < 3; i++) {
        if (!build_streamer(FEAT_MAGMA, 90)) return false;
    }
    for (int i = 0; i < 2; i++) {
        if (!build_streamer(FEAT_QUARTZ, 40)) return false;
    }
    return true;
}

void destroy_level_area()
{
    if (option_is_on(OPT_cheat_room)) show_message("破壊された階");
    const int height = get_level_height(), width = get_level_width();
    // The draws below need height - 10 and width - 10 to be above zero.
    if (height <= 10 || width <= 10) return;

    // The limit is drawn again before each round. The first area always comes, a second follows
    // with 4 in 5, a third after that with 3 in 5, and so on, so there are one to five, and all
    // five in about 4 levels of 100.
    for (int n = 0; n < 1 + pick_random_below(5); n++) {
        const int cy = 5 + pick_random_below(static_cast<std::uint32_t>(height - 10));
        const int cx = 5 + pick_random_below(static_cast<std::uint32_t>(width - 10));
        for (int y = cy - BLAST_RADIUS + 1; y < cy + BLAST_RADIUS; y++) {
            for (int x = cx - BLAST_RADIUS + 1; x < cx + BLAST_RADIUS; x++) {
                if (!check_grid_in_interior(y, x)) continue;
                // Cuts the square down to a disc: grids at distance 15 are still hit, those at 16
                // are not.
                if (measure_grid_distance(cy, cx, y, x) >= BLAST_RADIUS) continue;
                // The player may already stand here and is never buried in the rock.
                if (y == player->grid_y && x == player->grid_x) continue;
                // Monsters go even from grids that cannot be changed. Objects are destroyed only
                // where the feature is about to be replaced, and before it is, so none ends up
                // inside rock.
                if (level_map.monster_index[y][x] > 0) remove_monster_at_grid(y, x);
                if (check_grid_changeable(y, x)) {
                    if (level_map.object_index[y][x] != 0) destroy_objects_at_grid(y, x);
                    // Out of 200: 20 give granite, 50 quartz, 30 magma and the other 100 floor.
                    const int roll = pick_random_below(200);
                    const int feature = roll < 20   ? FEAT_GRANITE
                                        : roll < 70 ? FEAT_QUARTZ
                                        : roll < 100 ? FEAT_MAGMA
                                                     : FEAT_FLOOR;
                    set_grid_feature(y, x, feature);
                }
                // The bits go from every grid of the disc, changed or not, so what follows treats
                // the ruins as corridor: rubble may fall there and the lighting of the rooms is
                // gone.
                level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~(GRID_ROOM | GRID_VAULT | GRID_GLOWING));
            }
        }
    }
}

// The fallback when no tunnel end was made for the player. It gathers dead ends outside rooms and
// vaults and tries random ones of them until the player can be put down.
bool place_player_in_corridor()
{
    const int height = get_level_height(), width = get_level_width();
    const bool full_size = height == LEVEL_MAX_HEIGHT && width == LEVEL_MAX_WIDTH;
    grid_candidates spots;
    for (int y = 1; y < height - 1; y++) {
        for (int x = 1; x < width - 1; x++) {
            if (!check_grid_empty_floor(y, x)) continue;
            if (level_map.grid_info[y][x] & (GRID_VAULT | GRID_ROOM)) continue;
            if (count_adjacent_walls(y, x) < 3) continue;
            // Small levels skip this test, as a spot with no room in line could be hard to find
            // there.
            if (full_size && check_room_in_sight(y, x)) continue;
            offer_candidate(spots, y, x);
        }
    }
    // As many draws as there are spots, but one may be drawn twice, so not every spot is sure to
    // be tried. An empty list goes straight to false.
    for (int tries = 0; tries < spots.count; tries++) {
        const int k = pick_random_below(static_cast<std::uint32_t>(spots.count));
        if (put_player_at_grid(spots.y[k], spots.x[k])) return true;
    }
    return false;
}

void mark_feeling_squares()
{
    const int height = get_level_height(), width = get_level_width();
    // The percentages of full height and width, added and divided by ten: a full level gets (100 +
    // 100) / 10 = 20 squares, one a third as high and as wide (33 + 33) / 10 = 6.
    const int count = (height * 100 / LEVEL_MAX_HEIGHT + width * 100 / LEVEL_MAX_WIDTH) / 10;
    for (int i = 0; i < count; i++) {
        // Settled before the search, so rooms and corridors get about equal shares even though
        // rooms have more floor.
        const bool in_room = pick_random_below(2) == 0;
        bool marked = false;
        for (int tries = 0; tries < FEELING_SQUARE_TRIES && !marked; tries++) {
            const int y = pick_random_below(static_cast<std::uint32_t>(height));
            const int x = pick_random_below(static_cast<std::uint32_t>(width));
            if (!check_grid_empty_floor(y, x)) continue;
            std::uint16_t &info = level_map.grid_info[y][x];
            // A square already marked is passed over, so the count is of different squares.
            if (info & GRID_FEELING) continue;
            if (((info & GRID_ROOM) != 0) != in_room) continue;
            info |= GRID_FEELING;
            marked = true;
        }
        if (!marked) return;
    }
}

bool place_rubble_traps_player()
{
    const int depth = current_depth();
    // A third of the depth, held between 2 and 10, is the most rubble and the most traps: depth 4
    // gives 2, depth 20 gives 6 and depth 45 gives 10. At least one of each is asked for.
    int k = depth / 3;
    if (k > 10) k = 10;
    if (k < 2) k = 2;
    place_random_features(FEATURE_SET_CORRIDOR, FEATURE_RUBBLE, 1 + pick_random_below(static_cast<std::uint32_t>(k)));
    place_random_features(FEATURE_SET_ANYWHERE, FEATURE_TRAP, 1 + pick_random_below(static_cast<std::uint32_t>(k)));

    // (0, 0) is the level's corner, never a grid the player is put on.
    if (player->grid_y == 0 && player->grid_x == 0 && !place_player_in_corridor()) {
        report_layout_failure("プレイヤーの位置が確定できない。");
        return false;
    }
    // Skipped when the player has been three or more levels deeper: with 12 as the deepest, depth
    // 10 still gets the squares (12 < 13) and depth 9 does not.
    if (player->deepest_level < depth + 3) mark_feeling_squares();
    return true;
}

// Builds one level from bare granite and returns false as soon as a stage fails, which leaves it
// half built. The stages depend on each other: size before rock, rooms before border, border
// before tunnels, and the player before the monsters, which are spawned at a distance from them.
bool build_classic_level()
{
    const int depth = current_depth();
    int quest = get_quest_type_at_level(depth);
    // With the item already in the pack the level counts as an ordinary one, without the vault and
    // the forced small size.
    if (quest == QUEST_VAULT_ITEM && find_quest_item_in_pack() >= 0) quest = 0;
    int monster_base = MONSTER_BASE;
    const int room_objects = pick_normal_value(ROOM_OBJECT_MEAN, OBJECT_SPREAD);

    bool destroyed = depth > DESTROYED_ABOVE_DEPTH && pick_random_below(DESTROYED_CHANCE) == 0;
    // A destroyed level has simple rooms only and loses its room bits, which would leave a quest
    // without its vault, nest or pit.
    if (quest != 0) destroyed = false;
    int required_room = quest == QUEST_VAULT_ITEM ? ROOM_QUEST_VAULT
                        : quest == QUEST_NEST     ? ROOM_MONSTER_NEST
                        : quest == QUEST_PIT      ? ROOM_MONSTER_PIT
                                                  : ROOM_NONE;

    int height = LEVEL_MAX_HEIGHT, width = LEVEL_MAX_WIDTH;
    const bool forced_small = option_is_on(OPT_adult_force_small_lev);
    if (forced_small || pick_random_below(SMALL_LEVEL_CHANCE) == 0 || quest == QUEST_VAULT_ITEM) {
        // The full size is no small level: drawn again (a few times at most, in practice).
        int a = 6, b = 6;
        for (int draws = 0; a == 6 && b == 6; draws++) {
            // Equal to two sixes only once in 36 draws, so this limit is a safeguard: it settles
            // for five rows of blocks.
            if (draws == SMALL_LEVEL_DRAW_LIMIT) {
                a = 5;
                break;
            }
            a = 1 + pick_random_below(6);
            b = 1 + pick_random_below(6);
        }
        // At least two blocks either way, with the width counted in threes: a roll of 1 and 1
        // gives 22 x 66 grids.
        height = (a < 2 ? 2 : a) * BLOCK_SIZE;
        width = (b < 2 ? 2 : b) * 3 * BLOCK_SIZE;
        if (!forced_small) {
            if (option_is_on(OPT_cheat_room)) show_message_format("'小さな'ダンジョン・レベル(%dx%d).", b, a);
            // Small levels raise the rating by 10, and by 15 for the rolls of 1 and 1, 1 and 2 or
            // 2 and 1. A size forced by the option earns nothing.
            level_rating = static_cast<std::int16_t>(level_rating + (a + b > 3 ? 10 : 15));
        }
    }
    // The size has to be stored before the granite is laid and any grid is tested, since the
    // helpers ask for it anew each time.
    player->level_height = static_cast<byte>(height);
    player->level_width = static_cast<byte>(width);
    fill_level_with_granite();

    // Clears the claimed blocks, centres and door spots of an earlier run. The block counts must
    // be set after this, or the reset would wipe them.
    level_builder = level_builder_scratch_record{};
    level_builder.block_rows = height / BLOCK_SIZE;
    level_builder.block_columns = width / BLOCK_SIZE;

    bool greater_vault_built = false;
    for (int attempt = 0; attempt < ROOM_ATTEMPTS; attempt++) {
        const int by = pick_random_below(static_cast<std::uint32_t>(level_builder.block_rows));
        int bx = pick_random_below(static_cast<std::uint32_t>(level_builder.block_columns));
        // Moves the column to the middle of its group of three: 3, 4 and 5 all become 4. The width
        // is a multiple of three blocks, so the shift stays on the level.
        if (option_is_on(OPT_dungeon_align)) {
            if (bx % 3 == 0) {
                bx++;
            } else if (bx % 3 == 2) {
                bx--;
            }
        }

        if (destroyed) {
            place_room(by, bx, ROOM_SIMPLE);
            continue;
        }
        // Until the required room stands, nothing else is tried. If no attempt finds a place for
        // it, there are no rooms at all and the test for two rooms below rejects the level.
        if (required_room != ROOM_NONE) {
            if (place_room(by, bx, required_room)) required_room = ROOM_NONE;
            continue;
        }
        // Two draws against the depth make special rooms rarer near the surface: at depth 45 one
        // attempt in four gets this far, and one in sixteen passes the second draw too.
        if (pick_random_below(180) < depth) {
            const int k = pick_random_below(100);
            if (pick_random_below(180) < depth) {
                // One roll k serves the whole chain, and a type that does not fit passes on to the
                // next. With k = 5 it goes from the greater vault through lesser vault, nest, pit,
                // inner and cross room to the overlapping one.
                if (k < 10 && !greater_vault_built && place_room(by, bx, ROOM_GREATER_VAULT)) {
                    greater_vault_built = true;
                    continue;
                }
                if (k < 25 && place_room(by, bx, ROOM_LESSER_VAULT)) continue;
                if (k < 40 && place_room(by, bx, ROOM_MONSTER_NEST)) continue;
                if (k < 50 && place_room(by, bx, ROOM_MONSTER_PIT)) continue;
            }
            if (k < 25 && place_room(by, bx, ROOM_INNER)) continue;
            if (k < 50 && place_room(by, bx, ROOM_CROSS)) continue;
            if (place_room(by, bx, ROOM_OVERLAPPING)) continue;
        }
        // Four in five are simple rooms. The others are starbursts, one in ten of them large, with
        // a simple room as the substitute where the starburst does not fit.
        if (pick_random_below(5) != 0) {
            place_room(by, bx, ROOM_SIMPLE);
        } else {
            const int type = pick_random_below(10) == 0 ? ROOM_LARGE_STARBURST : ROOM_STARBURST;
            if (!place_room(by, bx, type)) place_room(by, bx, ROOM_SIMPLE);
        }
    }

    // Drawn after the rooms, so it covers whatever they put on the rim, and before the tunnels,
    // which then find the level closed.
    draw_permanent_border();
    if (level_builder.centre_count < 2) {
        report_layout_failure("not enough rooms");
        return false;
    }
    if (!connect_rooms()) {
        report_layout_failure("couldn't connect the rooms");
        return false;
    }
    // With too few rooms the destruction is called off, though the rooms are still all simple
    // ones.
    if (level_builder.centre_count < DESTROYED_MIN_ROOMS) destroyed = false;
    if (destroyed) destroy_level_area();
    if (!place_rubble_traps_player()) {
        report_layout_failure("トラップ、岩石、プレイヤーの配置に失敗");
        return false;
    }

    if (height < LEVEL_MAX_HEIGHT || width < LEVEL_MAX_WIDTH) {
        // Scales the base by height, then by width, adding one each time so that rounding never
        // brings it to nothing. A third of the full size both ways gives 14 / 3 = 4, plus 1 is 5,
        // then 5 / 3 = 1, plus 1 is 2.
        const int smaller = (MONSTER_BASE * height / LEVEL_MAX_HEIGHT + 1) * width / LEVEL_MAX_WIDTH + 1;
        if (smaller <= MONSTER_BASE) {
            if (option_is_on(OPT_cheat_hear)) {
                show_message_format("モンスターベースを%dから%dに減少", MONSTER_BASE, smaller);
            }
            monster_base = smaller;
        }
    }
    if (monster_base < 1) monster_base = 1;
    // 15 to 22 monsters on a full-sized level.
    const int monsters = monster_base + 1 + pick_random_below(8);
    for (int i = 0; i < monsters; i++) spawn_monster_far_from_player(0, true);

    // Comes after the ordinary monsters, so that members of the quest's race among them are
    // counted and marked.
    place_quest_monsters(depth);

    if (room_objects > 0) place_random_features(FEATURE_SET_ROOM, FEATURE_OBJECT, room_objects);
    // The one draw serves for both objects and gold. It can be zero or negative, and
    // place_random_features then places nothing.
    const int scattered = pick_normal_value(FLOOR_OBJECT_MEAN, OBJECT_SPREAD);
    place_random_features(FEATURE_SET_ANYWHERE, FEATURE_OBJECT, scattered);
    place_random_features(FEATURE_SET_ANYWHERE, FEATURE_GOLD, scattered);
    return true;
}
