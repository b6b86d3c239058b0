// The projection engine: the path and the area a projection takes, the damage at each
// distance from its centre, its pictures on the map with their delays, and the four
// passes over what it reaches. Also the front ends of each shape, the aim grid of a
// direction, the projections on every monster in sight and the effect pictures.
#include "magic/projection.h"

#include <algorithm>
#include <cstdlib>

#include "core/core_state.h"
#include "core/message_line.h"
#include "core/terminal.h"
#include "magic/projection_monsters.h"
#include "magic/projection_player.h"
#include "monsters/monsters_state.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

// Carries an effect from a source to a target and applies it to what it reaches. The front ends
// choose flags, range and falloff, and run_projection does the work: it walks the path, spreads
// the area, works out damage by distance, sorts the grids, draws them, then visits grids, objects,
// monsters and the player in that order, each pass only if its flag is set. The grid list belongs
// to one call, but projection_counters and temp_grid_list are shared, so they are cleared around
// their use.
effect_visual_entry effect_visual_table[EFFECT_VISUAL_COUNT];
// Zeroed at the start of each monster pass and read at its end, so the figures describe one
// projection.
projection_counters_record projection_counters;

namespace {

// The grids one projection affects, in the order its passes visit them, and the damage
// at each distance from the centre.
struct projection_grid {
    byte distance, y, x;
};
// Only count has a starting value. Grids past count are meaningless, and damage_at must be filled
// by compute_damage_by_distance before a pass reads it. The extra element makes
// PROJECTION_MAX_RANGE itself a valid distance.
struct projection_grid_list {
    int count = 0;
    projection_grid grids[PROJECTION_MAX_GRIDS];
    int damage_at[PROJECTION_MAX_RANGE + 1];
};

// How the projection in progress shows itself.
struct projection_drawing {
    bool animate;       // neither blind nor asked to stay unseen
    int delay_setting;
    // The square of delay_setting, so 0 means no waiting.
    int msec;
    bool drawn;         // some step or ring has been drawn
    bool ball_drawn;    // a ball picture stands on the map
};

// Once the list is full, further grids are dropped silently. Duplicates are not checked here;
// spread_area avoids them by skipping the centre.
void add_grid(projection_grid_list &list, int y, int x, int distance)
{
    if (list.count >= PROJECTION_MAX_GRIDS) return;
    list.grids[list.count++] = {static_cast<byte>(distance), static_cast<byte>(y), static_cast<byte>(x)};
}

bool is_grid_on_panel(int y, int x)
{
    int rows, columns;
    if (!measure_map_panel(&rows, &columns)) return false;
    const int row = y - player->panel_row;
    const int col = x - player->panel_col;
    return row >= 0 && row < rows && col >= 0 && col < columns;
}

// Drawn only where the player could see the projection pass.
bool is_grid_drawable(int y, int x)
{
    // The level check must come first because grid_info is indexed with the same coordinates.
    return check_grid_in_level(y, x) && is_grid_on_panel(y, x) && (level_map.grid_info[y][x] & GRID_IN_VIEW);
}

void wait_msec(int msec)
{
    if (msec > 0) send_terminal_action(action_sleep, msec);
}

void draw_picture(int y, int x, std::uint16_t picture)
{
    // A picture holds the attribute in its high byte and the character in its low byte: 0x8541 is
    // attribute 0x85 and character 0x41.
    print_at_grid(static_cast<byte>(picture & 0xFF), static_cast<byte>(picture >> 8), y, x);
}

// One step of the path from (py, px) to (y, x).
void draw_step(projection_drawing &d, int py, int px, int y, int x, int type, bool beam)
{
    if (!d.animate) return;
    if (!is_grid_drawable(y, x)) {
        // Keeps the pace of a bolt that flies out of sight for a while.
        if (d.drawn) wait_msec(d.msec);
        return;
    }
    draw_picture(y, x, get_effect_picture(py, px, y, x, type));
    move_cursor_to_grid(y, x);
    // The picture has to reach the screen before the wait, and the redraw after it restores the
    // grid, which makes the projection appear to move.
    if (d.delay_setting) refresh_terminal();
    wait_msec(d.msec);
    redraw_grid(y, x);
    if (d.delay_setting) refresh_terminal();
    // Equal start and end select the ball picture, so a beam leaves a trail. Its grids are in the
    // list, so draw_area cleans the trail up.
    if (beam) draw_picture(y, x, get_effect_picture(y, x, y, x, type));
    d.drawn = true;
}

// The blast: ring after ring, then held for a moment and cleared.
void draw_area(projection_drawing &d, const projection_grid_list &list, int centre_y, int centre_x, int type,
               std::uint32_t flags)
{
    if (!d.animate) return;
    // Relies on the list being sorted by distance; unsorted grids would break the rings apart.
    for (int i = 0; i < list.count; i++) {
        const projection_grid &g = list.grids[i];
        if (is_grid_drawable(g.y, g.x)) {
            draw_picture(g.y, g.x, get_effect_picture(g.y, g.x, g.y, g.x, type));
            d.ball_drawn = true;
            d.drawn = true;
        }
        // With distances 0, 1, 1, 2 a ring ends after the first, third and fourth grid.
        const bool ring_ends = i == list.count - 1 || list.grids[i + 1].distance > g.distance;
        if (ring_ends) {
            if (d.delay_setting) refresh_terminal();
            if (d.drawn) wait_msec(d.msec);
        }
    }
    if (list.count > 1 && d.drawn) {
        // Without a delay setting no ring was refreshed, so the whole blast appears here at once
        // and is held for 50 milliseconds.
        if (!d.delay_setting) refresh_terminal();
        wait_msec(d.msec + 50);
    }
    // With PROJECT_KEEP_PICTURES the blast stays on the map after this call.
    if (d.ball_drawn && !(flags & PROJECT_KEEP_PICTURES)) {
        for (int i = 0; i < list.count; i++) {
            const projection_grid &g = list.grids[i];
            if (is_grid_drawable(g.y, g.x)) redraw_grid(g.y, g.x);
        }
        move_cursor_to_grid(centre_y, centre_x);
        if (d.delay_setting) refresh_terminal();
    }
}

// Walks the path towards the target: a beam lists every grid, a bolt its last, a ball
// stops short of the first grid that blocks sight. Writes back the centre.
void follow_path(projection_grid_list &list, projection_drawing &d, int radius, int y1, int x1, int y2, int x2,
                 int type, std::uint32_t flags, int *centre_y, int *centre_x)
{
    const bool ball = (flags & PROJECT_BALL) != 0;
    const bool beam = (flags & PROJECT_BEAM) != 0;
    // For a bolt or beam, radius is the range and limits the path. A ball's radius is the size of
    // its blast, so its path gets the full range.
    const int length = ball ? PROJECTION_MAX_RANGE : (radius < 1 ? PROJECTION_MAX_RANGE : radius);
    std::uint16_t path[PROJECTION_PATH_SIZE];
    int ty = y2, tx = x2;
    // Only the size of the returned count is used; its sign is dropped.
    const int count = std::abs(trace_projection_path(path, length, y1, x1, &ty, &tx, flags));

    int y = y1, x = x1;
    for (int i = 0; i < count; i++) {
        const int ny = packed_grid_y(path[i]);
        const int nx = packed_grid_x(path[i]);
        // Breaking before y and x are updated leaves the centre on the last open grid: with open
        // floor at (5,6) and a wall at (5,7), the ball bursts at (5,6).
        if (ball && check_grid_blocks_sight(ny, nx)) break;
        // Distance 0 gives every grid of a beam full damage.
        if (beam) add_grid(list, ny, nx, 0);
        draw_step(d, y, x, ny, nx, type, beam);
        y = ny;
        x = nx;
    }
    // A path that never left the source adds nothing here; for a ball, spread_area then supplies
    // the centre.
    if (!beam && (y != y1 || x != x1)) add_grid(list, y, x, 0);
    *centre_y = y;
    *centre_x = x;
}

// The angular distance, on the 0..179 scale of angle_table, of a cell from the arc's
// direction.
int measure_arc_difference(int cell, int arc_direction)
{
    // The arc direction is 90 minus the target's angle, so a cell at that angle sums to 90 and
    // differs by 0. The fold handles the wrap: for a target at 170 and a cell at 5, 5 - 80 gives
    // 75 and a difference of 15. The opposite direction gives the largest value, 90.
    const int n = std::abs(cell + arc_direction) % 180;
    return n <= 90 ? 90 - n : n - 90;
}

// A wall may join the area only where the centre can see one of its neighbours, so
// the blast touches its face and never what lies behind it.
bool is_wall_face_seen(int cy, int cx, int y, int x)
{
    for (int ny = y - 1; ny <= y + 1; ny++) {
        for (int nx = x - 1; nx <= x + 1; nx++) {
            if (ny == y && nx == x) continue;
            if (check_grid_in_level(ny, nx) && test_line_of_sight(cy, cx, ny, nx)) return true;
        }
    }
    return false;
}

// Adds the disc (or the arc's sector) around the centre.
void spread_area(projection_grid_list &list, int radius, int cy, int cx, int sy, int sx, int ty, int tx,
                 std::uint32_t flags, int degrees)
{
    const bool arc = (flags & PROJECT_ARC) != 0;
    int arc_direction = 0;
    if (arc) {
        // Clamping keeps a far target within the angle table.
        const int dy = std::clamp(ty - sy + ANGLE_TABLE_CENTER, 0, ANGLE_TABLE_SIZE - 1);
        const int dx = std::clamp(tx - sx + ANGLE_TABLE_CENTER, 0, ANGLE_TABLE_SIZE - 1);
        arc_direction = 90 - angle_table[dy][dx];
    }
    // The list is empty for an arc, which skips the path walk, and for a ball whose path never
    // left its source. Otherwise the centre is already listed, and the loops skip it.
    if (list.count == 0) add_grid(list, cy, cx, 0);
    // Half the arc in table units, where 180 units make the full circle. For 60 degrees, 66 / 4 is
    // 16, so differences 0 to 15 pass, about 30 degrees on either side.
    const int arc_width = (degrees + 6) / 4;

    for (int y = cy - radius; y <= cy + radius; y++) {
        for (int x = cx - radius; x <= cx + radius; x++) {
            if (y == cy && x == cx) continue;
            if (list.count >= PROJECTION_MAX_GRIDS) return;
            if (!check_grid_in_level(y, x)) continue;
            // Grids that block sight join freely with PROJECT_THROUGH_WALLS; otherwise they need
            // PROJECT_AREA_WALLS and a face seen from the centre.
            if (check_grid_blocks_sight(y, x) && !(flags & PROJECT_THROUGH_WALLS)) {
                if (!(flags & PROJECT_AREA_WALLS)) continue;
                if (!is_wall_face_seen(cy, cx, y, x)) continue;
            }
            const int distance = measure_grid_distance(cy, cx, y, x);
            // The loops scan a square; this cuts it down to the disc.
            if (distance > radius) continue;
            if (arc) {
                const int cell = angle_table[ANGLE_TABLE_CENTER + y - cy][ANGLE_TABLE_CENTER + x - cx];
                if (measure_arc_difference(cell, arc_direction) >= arc_width) continue;
                // An arc needs line of sight even with PROJECT_THROUGH_WALLS, which waives the
                // general test below.
                if (!test_line_of_sight(cy, cx, y, x)) continue;
            }
            if (!(flags & PROJECT_THROUGH_WALLS) && !test_line_of_sight(cy, cx, y, x)) continue;
            add_grid(list, y, x, distance);
        }
    }
}

// Full damage at the centre, falling off with distance: for a breath by its source
// diameter, otherwise halved at distance 1, a third at 2 and so on (rounded up).
void compute_damage_by_distance(projection_grid_list &list, int radius, int damage, int source_diameter)
{
    for (int i = 0; i <= PROJECTION_MAX_RANGE; i++) {
        long long d;
        if (i > radius) {
            d = 0;
        } else if (source_diameter && i > 0) {
            // With damage 100 and diameter 20, distance 1 gives 2000 / 20 = 100, distance 2 gives
            // 66 and distance 3 gives 50. The cap matters for wide diameters: 60 would give 300 at
            // distance 1. The product is made in 64 bits so that it cannot overflow.
            d = std::min<long long>(static_cast<long long>(source_diameter) * damage / (10 * i + 10), damage);
        } else {
            // Damage 100 gives 102 / 3 = 34 at distance 2. Distance 0 divides by 1 and keeps the
            // full amount.
            d = (static_cast<long long>(damage) + i) / (i + 1);
        }
        list.damage_at[i] = static_cast<int>(d);
    }
}

// Nearer grids first; within one distance the order they were found in.
void sort_by_distance(projection_grid_list &list, int radius)
{
    int placed = 0;
    // The outermost ring needs no round of its own: once nearer grids are placed, what remains
    // lies at distance radius. This holds because spread_area adds nothing farther out.
    for (int distance = 0; distance < radius; distance++) {
        for (int i = placed; i < list.count; i++) {
            if (list.grids[i].distance != distance) continue;
            const projection_grid g = list.grids[i];
            // Shifting instead of swapping keeps the found order: 1a, 0, 1b becomes 0, 1a, 1b.
            for (int k = i; k > placed; k--) list.grids[k] = list.grids[k - 1];
            list.grids[placed++] = g;
        }
    }
}

bool run_monster_pass(const projection_grid_list &list, int who, int type, std::uint32_t flags)
{
    bool notice = false;
    projection_counters = projection_counters_record{};
    for (int i = 0; i < list.count; i++) {
        const projection_grid &g = list.grids[i];
        if (project_on_monster(who, g.y, g.x, list.damage_at[g.distance], type, flags)) notice = true;
    }
    // A single monster hit by the player is the one the player will want to read about.
    if (who < 0 && projection_counters.monsters_hit == 1 && !(flags & PROJECT_JUMP)) {
        const int y = projection_counters.last_hit_y;
        const int x = projection_counters.last_hit_x;
        // The map is read again because the monster hit may be gone by now. Zero means no monster
        // and a negative index is the player, so only positive values may index monster_list.
        const int m = check_grid_in_level(y, x) ? level_map.monster_index[y][x] : 0;
        if (m > 0 && monster_list[m].visible) {
            track_recall_race(monster_list[m].race);
            track_monster_health(m);
        }
    }
    // Unseen deaths are gathered over the whole pass and told in one message, however many there
    // were.
    if (projection_counters.unseen_deaths == 1) {
        show_message("断末魔の悲鳴が聞こえた！");
    } else if (projection_counters.unseen_deaths > 1) {
        show_message("いくつもの断末魔の悲鳴が聞こえた！");
    }
    projection_counters.unseen_deaths = 0;
    return notice;
}

bool run_player_pass(const projection_grid_list &list, int who, int type)
{
    for (int i = 0; i < list.count; i++) {
        const projection_grid &g = list.grids[i];
        // A negative index marks the player's own grid.
        if (level_map.monster_index[g.y][g.x] >= 0) continue;
        // The first grid that affects the player ends the pass, so one projection cannot do it
        // twice.
        if (project_on_player(who, g.y, g.x, list.damage_at[g.distance], type)) return true;
    }
    return false;
}

// Values below 1 mean no limit, so 0 becomes PROJECTION_MAX_RANGE.
int clamp_range(int range) { return (range > PROJECTION_MAX_RANGE || range < 1) ? PROJECTION_MAX_RANGE : range; }

}  // namespace

bool run_projection(int who, int radius, int source_y, int source_x, int target_y, int target_x, int damage,
                    int type, std::uint32_t flags, int arc_degrees, int source_diameter)
{
    // Outstanding updates are done first so that the path and the drawing read current map flags
    // such as GRID_IN_VIEW.
    process_all_pending_flags();
    projection_drawing drawing{};
    drawing.delay_setting = player_settings.delay_setting;
    drawing.msec = drawing.delay_setting * drawing.delay_setting;
    drawing.animate = !player->timed_effects[TIMED_BLIND] && !(flags & PROJECT_NO_ANIMATION);

    radius = std::min(radius, PROJECTION_MAX_RANGE);
    // These two types act on grids that may block sight, so their area takes in walls even if the
    // caller did not ask for it.
    if (type == DAMAGE_STONE_TO_MUD || type == DAMAGE_DESTROY_DOORS) flags |= PROJECT_AREA_WALLS;
    // A jump moves the source onto the target, which makes the next test true and skips the path.
    // A target of (0,0) counts as none.
    if ((flags & PROJECT_JUMP) && (target_y || target_x)) {
        source_y = target_y;
        source_x = target_x;
        flags &= ~PROJECT_JUMP;
    }

    projection_grid_list list;
    int centre_y = source_y, centre_x = source_x;
    if (target_y == source_y && target_x == source_x) {
        add_grid(list, source_y, source_x, 0);
    } else if (!(flags & PROJECT_ARC)) {
        follow_path(list, drawing, radius, source_y, source_x, target_y, target_x, type, flags, &centre_y,
                    &centre_x);
    }

    // Bolts and beams keep just the grids of their path. An arc arrives with its centre still on
    // the source, so it fans out from there.
    if ((flags & PROJECT_BALL) && !(flags & PROJECT_BEAM)) {
        if (type == DAMAGE_ACID) flags |= PROJECT_AREA_WALLS;
        spread_area(list, std::max(radius, 0), centre_y, centre_x, source_y, source_x, target_y, target_x, flags,
                    arc_degrees);
    }
    // Cleared here and again after the passes, so marks of an earlier user do not leak in and
    // marks made by this projection do not stay behind.
    clear_temp_grid_list();

    // A bolt or beam passes its range as radius, which does not weaken it because its grids are
    // listed at distance 0.
    compute_damage_by_distance(list, radius, damage, source_diameter);
    sort_by_distance(list, radius);
    draw_area(drawing, list, centre_y, centre_x, type, flags);

    bool notice = false;
    if (flags & PROJECT_GRIDS) {
        for (int i = 0; i < list.count; i++) {
            const projection_grid &g = list.grids[i];
            if (project_on_grid(who, g.y, g.x, g.distance, list.damage_at[g.distance], type)) notice = true;
        }
    }
    // Objects are handled before monsters, so whatever the monster pass leaves on the floor is not
    // struck by the same projection.
    if (flags & PROJECT_OBJECTS) {
        for (int i = 0; i < list.count; i++) {
            const projection_grid &g = list.grids[i];
            if (project_on_objects(who, g.y, g.x, list.damage_at[g.distance], type)) notice = true;
        }
    }
    if (flags & PROJECT_MONSTERS) {
        if (run_monster_pass(list, who, type, flags)) notice = true;
    }
    if (flags & PROJECT_PLAYER) {
        if (run_player_pass(list, who, type)) notice = true;
    }

    clear_temp_grid_list();
    if (player->pending_update) process_pending_updates();
    return notice;
}

bool run_bolt_projection(int who, int range, int source_y, int source_x, int target_y, int target_x, int damage,
                         int type, std::uint32_t flags)
{
    flags |= PROJECT_MONSTERS | PROJECT_STOP_AT_MONSTER | PROJECT_PASS_TARGET;
    // Index -1 is the player as source, whose own bolt must not strike back. Beams, balls and arcs
    // follow the same rule.
    if (who != -1) flags |= PROJECT_PLAYER;
    return run_projection(who, clamp_range(range), source_y, source_x, target_y, target_x, damage, type, flags, 0,
                          0);
}

bool run_beam_projection(int who, int range, int source_y, int source_x, int target_y, int target_x, int damage,
                         int type, std::uint32_t flags)
{
    flags |= PROJECT_BEAM | PROJECT_MONSTERS | PROJECT_PASS_TARGET;
    if (who != -1) flags |= PROJECT_PLAYER;
    return run_projection(who, clamp_range(range), source_y, source_x, target_y, target_x, damage, type, flags, 0,
                          0);
}

bool run_ball_projection(int who, int radius, int source_y, int source_x, int target_y, int target_x, int damage,
                         int type, std::uint32_t flags, int source_diameter)
{
    radius = std::min(radius, 9);
    flags |= PROJECT_BALL | PROJECT_GRIDS | PROJECT_OBJECTS | PROJECT_MONSTERS;
    if (who < 0) {
        // A ball aimed exactly at the valid current target flies over monsters in between; any
        // other ball of the player's bursts at the first one.
        const bool at_target = player->target_set && check_target_valid() && target_y == player->target_y &&
                               target_x == player->target_x;
        if (!at_target) flags |= PROJECT_STOP_AT_MONSTER;
    }
    if (who != -1) flags |= PROJECT_PLAYER;
    return run_projection(who, radius, source_y, source_x, target_y, target_x, damage, type, flags, 0,
                          source_diameter & 0xFF);
}

bool explode_at_grid(int who, int radius, int y, int x, int damage, int type)
{
    // Source and target are the same grid, so nothing flies and the blast starts at once.
    // PROJECT_PLAYER is set here whatever the source, so the player's own explosion can reach the
    // player.
    return run_ball_projection(who, radius, y, x, y, x, damage, type,
                               PROJECT_JUMP | PROJECT_PLAYER | PROJECT_BALL | PROJECT_GRIDS | PROJECT_OBJECTS |
                                   PROJECT_MONSTERS,
                               0);
}

bool run_arc_projection(int who, int range, int source_y, int source_x, int target_y, int target_x, int damage,
                        int type, std::uint32_t flags, int degrees)
{
    if (range == 0) range = PROJECTION_MAX_RANGE;
    int diameter;
    // A narrow arc keeps its strength farther out: 30 degrees gives diameter 60, 60 degrees gives
    // 30, and anything above 89 gives 20. Below 10 degrees the range decides, so range 8 gives 80.
    if (degrees > 89) {
        diameter = 20;
    } else if (degrees >= 10) {
        diameter = 1800 / degrees;
    } else {
        diameter = range * 10;
    }
    // No width at all makes a beam, and 360 degrees or more an ordinary ball. Both set the
    // diameter to 0, which selects the plain falloff by distance.
    if (degrees <= 0) {
        diameter = 0;
        flags |= PROJECT_BEAM | PROJECT_MONSTERS;
    } else if (degrees < 360) {
        flags |= PROJECT_ARC | PROJECT_BALL | PROJECT_GRIDS | PROJECT_OBJECTS | PROJECT_MONSTERS;
    } else {
        diameter = 0;
        flags |= PROJECT_BALL | PROJECT_GRIDS | PROJECT_OBJECTS | PROJECT_MONSTERS | PROJECT_STOP_AT_MONSTER;
    }
    if (who != -1) flags |= PROJECT_PLAYER;
    return run_projection(who, range, source_y, source_x, target_y, target_x, damage, type, flags, degrees,
                          diameter);
}

void get_aim_grid(int direction, int y, int x, int *target_y, int *target_x)
{
    // Direction 5 means the current target; if that is no longer valid, the direction tables below
    // are used instead.
    if (direction == 5 && check_target_valid()) {
        *target_y = player->target_y;
        *target_x = player->target_x;
        return;
    }
    // An out-of-range direction is replaced before it indexes the tables. The aim point lies the
    // full range away, so it may fall outside the level and serves to set a direction.
    if (direction < 0 || direction >= KEYPAD_DIRECTION_LIMIT) direction = 5;
    *target_y = y + PROJECTION_MAX_RANGE * direction_dy[direction];
    *target_x = x + PROJECTION_MAX_RANGE * direction_dx[direction];
}

bool project_on_monsters_seen_from(int y, int x, int damage, int type)
{
    if (!monster_list) return false;
    constexpr std::uint32_t flags = PROJECT_JUMP | PROJECT_NO_ANIMATION | PROJECT_MONSTERS;
    bool any = false;
    // Monsters that the projections bring in (clones, new forms) are not visited.
    const int high_mark = monster_high_mark;
    // Slot 0 is skipped because index 0 on the map means no monster.
    for (int m = 1; m < high_mark; m++) {
        const monster_instance &monster = monster_list[m];
        if (!monster.race) continue;
        const int my = monster.y, mx = monster.x;
        if (measure_grid_distance(y, x, my, mx) > PROJECTION_MAX_RANGE) continue;
        // A monster on the origin grid itself needs no line of sight.
        if (!(my == y && mx == x) && !test_line_of_sight(y, x, my, mx)) continue;
        // Radius 0 with source and target on the monster's grid makes a projection of one grid at
        // full damage.
        if (run_projection(-1, 0, my, mx, my, mx, damage, type, flags, 0, 0)) any = true;
    }
    return any;
}

bool project_on_monsters_in_view(int type, int damage)
{
    if (!monster_list) return false;
    constexpr std::uint32_t flags = PROJECT_JUMP | PROJECT_NO_ANIMATION | PROJECT_MONSTERS;
    bool any = false;
    const int high_mark = monster_high_mark;
    for (int m = 1; m < high_mark; m++) {
        const monster_instance &monster = monster_list[m];
        if (!monster.race) continue;
        const int my = monster.y, mx = monster.x;
        // Uses the flag already kept on the map rather than tracing a line to each monster, so
        // unlike the function above it takes no origin and makes no range test.
        if (!check_grid_in_level(my, mx) || !(level_map.grid_info[my][mx] & GRID_LINE_OF_FIRE)) continue;
        if (run_projection(-1, 0, my, mx, my, mx, damage, type, flags, 0, 0)) any = true;
    }
    return any;
}

int get_damage_type_colour(int type)
{
    if (type < 0 || type >= DAMAGE_TYPE_COUNT) return 1;
    return damage_type_table[type].colour;
}

std::uint16_t get_effect_picture(int y1, int x1, int y2, int x2, int type)
{
    int base;
    int step = 0;   // the tile set's bolt pictures: vertical, horizontal, slash, backslash
    // From (5,5), a step to (4,6) is a slash and one to (6,6) a backslash. An uneven step such as
    // (6,7) fits no line and falls back to the ball picture.
    if (y1 == y2 && x1 == x2) {
        base = EFFECT_PICTURE_BALL;
    } else if (x1 == x2) {
        base = EFFECT_PICTURE_VERTICAL;
    } else if (y1 == y2) {
        base = EFFECT_PICTURE_HORIZONTAL;
        step = 1;
    } else if (y2 - y1 == x1 - x2) {
        base = EFFECT_PICTURE_SLASH;
        step = 2;
    } else if (y2 - y1 == x2 - x1) {
        base = EFFECT_PICTURE_BACKSLASH;
        step = 3;
    } else {
        base = EFFECT_PICTURE_BALL;
    }

    // This tile set reads the table by damage type: the first 64 entries are balls and the next 64
    // bolts. A slash of type 5 uses entry 69 with 2 added to its character.
    if (graphics_mode && graphics_mode_requested == 3) {
        const int tile_type = (type >= 0 && type < 64) ? type : 0;
        if (base == EFFECT_PICTURE_BALL) {
            const effect_visual_entry &e = effect_visual_table[tile_type];
            return static_cast<std::uint16_t>((e.attr << 8) | e.ch);
        }
        const effect_visual_entry &e = effect_visual_table[64 + tile_type];
        // The cast keeps the sum in one byte, so a large character cannot spill into the
        // attribute.
        return static_cast<std::uint16_t>((e.attr << 8) | static_cast<byte>(e.ch + step));
    }
    // Other displays read the table by shape and colour, so types that share a colour share a
    // picture.
    const effect_visual_entry &e = effect_visual_table[base + get_damage_type_colour(type)];
    return static_cast<std::uint16_t>((e.attr << 8) | e.ch);
}

void clear_temp_grid_list()
{
    // The count is clamped so that the loop stays inside the arrays even if the shared record
    // holds a bad value.
    const int count = std::clamp(temp_grid_list.count, 0, TEMP_GRID_LIST_SIZE);
    for (int i = 0; i < count; i++) {
        const int y = temp_grid_list.y[i];
        const int x = temp_grid_list.x[i];
        if (y < LEVEL_MAX_HEIGHT && x < LEVEL_MAX_WIDTH) {
            // Clears the temporary mark and leaves the grid's other flags alone.
            level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_TEMP_MARK);
        }
    }
    temp_grid_list.count = 0;
}
