// Area spells: effects on every monster in the line of fire, haste and anger, the two
// banishments, probing, destruction and earthquakes, stairs, and the lighting and
// darkening of rooms.
#include "magic/area_spells.h"

#include <algorithm>
#include <cstdint>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "magic/player_damage.h"
#include "magic/projection.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall.h"
#include "monsters/monster_traits.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "player/timed_effects.h"
#include "records/option_table.h"
#include "world/generate_classic.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

// Applies spells to whole areas of the level and to groups of monsters, working directly on the
// shared level map, monster list and player state. The spells on monsters in view pass a damage
// type and a strength to the projection code, while banishing, anger, destruction and earthquakes
// walk the list or the grids themselves. An earthquake marks its grids first, then moves or kills
// whoever stands on them, and only then changes the terrain. Room lighting gathers the room in the
// shared temporary grid list, changes its flags, refreshes the view and empties the list again.
// Changes to the map set pending update and redraw flags, and only the room spells process the
// updates at once.
constexpr int EARTHQUAKE_MAX_RADIUS = 12;
constexpr int BANISH_REACH = 20;
// What the player knows of a grid and what makes it part of a lit room or vault. Destruction and
// earthquakes clear these bits over their whole radius, even on grids whose terrain survives.
constexpr std::uint16_t AREA_MEMORY_BITS = GRID_VAULT | GRID_ROOM | GRID_GLOWING | GRID_REMEMBERED;
// The old view is dropped and computed anew and the monsters are updated with it, since walls and
// light may have changed under all of them.
constexpr std::uint32_t LEVEL_CHANGE_UPDATES = UPDATE_FORGET_VIEW | UPDATE_VIEW | UPDATE_MONSTERS;

// Null stands for no monster there: no list yet, an index out of range, or an entry whose race
// lookup finds nothing. Index 0 means an empty grid and -1 the player, so a value read from the
// map can be passed in unchecked.
const monster_entry *live_race(int m)
{
    if (!monster_list || m <= 0 || m >= monster_high_mark) return nullptr;
    return lookup_monster_race(monster_list[m].race);
}

// The grid must lie inside the level, as the map is indexed without a check. The player's own grid
// holds -1 and gives false.
bool is_quest_room_monster_at(int y, int x)
{
    const int m = level_map.monster_index[y][x];
    return m > 0 && live_race(m) && (monster_list[m].state & MONSTER_STATE_QUEST_ROOM);
}

// Uniques and quest-room monsters are never banished.
bool is_banishable(int m, const monster_entry &race)
{
    return !(race.flags[0] & RF1_UNIQUE) && !(monster_list[m].state & MONSTER_STATE_QUEST_ROOM);
}

// The format needs exactly one name placeholder. The name is looked up through the index, so the
// call has to come before the monster is removed.
void say_monster(int m, const char *format)
{
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, m, 0);
    show_message_format(format, name);
}

// --- earthquakes ---

// The grids an earthquake damages, around its centre.
struct quake_map {
    int cy, cx;
    // A square of 25 by 25 flags with the centre at [12][12], so the position of a grid in it
    // depends on cy and cx being set first.
    bool damaged[2 * EARTHQUAKE_MAX_RADIUS + 1][2 * EARTHQUAKE_MAX_RADIUS + 1];

    // Turns level coordinates into a flag, or null outside the square. With the centre at (40,
    // 100), grid (30, 95) is damaged[2][7], while (27, 100) would give row -1 and yields null.
    bool *at(int y, int x)
    {
        const int dy = y - cy + EARTHQUAKE_MAX_RADIUS, dx = x - cx + EARTHQUAKE_MAX_RADIUS;
        if (dy < 0 || dx < 0 || dy > 2 * EARTHQUAKE_MAX_RADIUS || dx > 2 * EARTHQUAKE_MAX_RADIUS) return nullptr;
        return &damaged[dy][dx];
    }
    // Grids outside the square count as undamaged, so a neighbour just beyond the edge is still a
    // valid place to flee to.
    bool is_damaged(int y, int x)
    {
        const bool *d = at(y, x);
        return d && *d;
    }
};

// A neighbour of (y, x) to flee to: open, empty, no player's trap (nor, for monsters, a
// glyph) and not falling in. Every candidate is equally likely; false when none.
bool pick_safe_neighbour(quake_map &quake, int y, int x, bool monster, int *sy, int *sx)
{
    int candidates = 0;
    for (int ny = y - 1; ny <= y + 1; ny++) {
        for (int nx = x - 1; nx <= x + 1; nx++) {
            if ((ny == y && nx == x) || !check_grid_in_level(ny, nx)) continue;
            // Any non-zero index rules the grid out, which covers monsters and the player's -1
            // alike.
            if (check_grid_blocks_sight(ny, nx) || level_map.monster_index[ny][nx] != 0) continue;
            const int f = level_map.feature[ny][nx];
            if (is_player_trap_feature(f)) continue;
            if (monster && f == FEAT_GLYPH) continue;
            if (quake.is_damaged(ny, nx)) continue;
            candidates++;
            // Candidate number n replaces the earlier choice with chance 1 in n, which makes the
            // pick even without storing a list. With three candidates the first survives with 1/2
            // times 2/3, so 1/3 like the others. If there are none, sy and sx stay as the caller
            // set them.
            if (pick_random_below(static_cast<std::uint32_t>(candidates)) == 0) {
                *sy = ny;
                *sx = nx;
            }
        }
    }
    return candidates > 0;
}

// Runs after all grids are marked and before any terrain changes, so the escape grid is known not
// to fall in. With no such grid the player takes 300 damage and stays put, and shake_area_around
// then spares that grid from collapsing.
void shake_player(quake_map &quake)
{
    const int py = player->grid_y, px = player->grid_x;
    int sy = 0, sx = 0;
    const bool safe = pick_safe_neighbour(quake, py, px, false, &sy, &sx);
    // Only the wording is random here, it has no bearing on the damage below.
    switch (pick_random_below(3)) {
    case 0: show_message("ダンジョンの壁が崩れた！"); break;
    case 1: show_message("ダンジョンの床が不自然にねじ曲がった！"); break;
    default:
        show_message("ダンジョンが揺れた！");
        show_message("崩れた岩が降ってきた！");
        break;
    }
    if (!safe) {
        show_message("あなたはひどい怪我を負った！");
        hurt_player(300, "地震");
        return;
    }
    // One chance in three to get off unhurt. Otherwise 10d4 damage and 1 to 50 more stun, with the
    // value 1 or 2 choosing just the message. The player is moved in each of the three cases.
    const int roll = pick_random_below(3);
    if (roll == 0) {
        show_message("降り注ぐ岩をうまく避けた！");
    } else {
        show_message(roll == 1 ? "岩石があなたに直撃した!" : "あなたは床と壁との間に挟まれてしまった！");
        hurt_player(roll_dice(10, 4), "地震");
        change_stun_level(player->timed_effects[TIMED_STUN] + pick_random_below(50) + 1);
    }
    exchange_grid_occupants(py, px, sy, sx);
}

// Moves a monster off a falling grid or kills it. Those that tunnel through or pass walls are left
// where they are, even though the grid still changes around them.
void shake_monster(quake_map &quake, int y, int x)
{
    const int m = level_map.monster_index[y][x];
    const monster_entry *race = live_race(m);
    if (!race || (race->flags[1] & (RF2_KILL_WALL | RF2_PASS_WALL))) return;
    monster_instance &monster = monster_list[m];
    int sy = 0, sx = 0;
    // A monster that never moves has no escape, so it is treated like one that is walled in.
    const bool safe = !(race->flags[0] & RF1_NEVER_MOVE) && pick_safe_neighbour(quake, y, x, true, &sy, &sx);
    say_monster(m, "%^sは苦痛で泣きわめいた！");
    monster.sleep = 0;
    // Without an escape the damage is one more than the hit points, so it surely dies: 20 points
    // take 21 damage and end at -1. With one it takes 4d8, which can still kill.
    const int damage = safe ? roll_dice(4, 8) : monster.hp + 1;
    monster.hp = static_cast<std::int16_t>(std::max(monster.hp - damage, -1));
    // Death needs a value below 0, so a monster left with exactly 0 lives on.
    if (monster.hp < 0) {
        say_monster(m, "%^sは岩石に埋もれてしまった！");
        remove_monster_by_index(m);
        return;
    }
    // Reached only with a valid escape grid, since the other case has ended in death above.
    exchange_grid_occupants(y, x, sy, sx);
}

// What a damaged grid becomes: open ground falls in as rock, rock opens up.
void collapse_grid(int y, int x)
{
    // Grids that may not be changed keep both terrain and objects. On the others the objects go
    // first, before the grid can turn into rock over them.
    if (!check_grid_changeable(y, x)) return;
    destroy_objects_at_grid(y, x);
    if (check_grid_blocks_sight(y, x)) {
        set_grid_feature(y, x, FEAT_FLOOR);
        return;
    }
    // Of 100 values, 20 give granite, 50 quartz and 30 magma.
    const int roll = pick_random_below(100);
    set_grid_feature(y, x, roll < 20 ? FEAT_GRANITE : roll < 70 ? FEAT_QUARTZ : FEAT_MAGMA);
}

// --- rooms ---

void add_room_grid_to_temp_list(int y, int x)
{
    if (!check_grid_in_level(y, x)) return;
    std::uint16_t &info = level_map.grid_info[y][x];
    // The mark keeps a grid from entering the list twice, which is also what ends the spreading.
    // Grids outside rooms and those beyond the list's capacity are left out.
    if (!(info & GRID_ROOM) || (info & GRID_TEMP_MARK) || temp_grid_list.count >= TEMP_GRID_LIST_SIZE) return;
    info |= GRID_TEMP_MARK;
    temp_grid_list.y[temp_grid_list.count] = static_cast<byte>(y);
    temp_grid_list.x[temp_grid_list.count] = static_cast<byte>(x);
    temp_grid_list.count++;
}

// The room around (y, x), spreading through open room grids to their walls.
void collect_room(int y, int x)
{
    // Leaves the temporary mark set on the listed grids. The caller has to clear it and empty the
    // list, or a later search would skip those grids. Starting on a grid that is not part of a
    // room gives an empty list.
    clear_temp_grid_list();
    add_room_grid_to_temp_list(y, x);
    // The count grows while the loop runs: each open grid appends its neighbours and the loop goes
    // on until no new ones turn up.
    for (int i = 0; i < temp_grid_list.count; i++) {
        const int gy = temp_grid_list.y[i], gx = temp_grid_list.x[i];
        // Walls are listed, so they get lit or darkened too, but the search does not go through
        // them.
        if (check_grid_blocks_sight(gy, gx)) continue;
        for (const int d : straight_first_neighbours) {
            add_room_grid_to_temp_list(gy + direction_dy[d], gx + direction_dx[d]);
        }
    }
}

// Needs the grid list still filled. The updates are processed before the redraw, so that the grids
// are drawn with the new view and the new visibility of monsters.
void settle_room_view()
{
    player->pending_update |= LEVEL_CHANGE_UPDATES;
    process_pending_updates();
    for (int i = 0; i < temp_grid_list.count; i++) redraw_grid(temp_grid_list.y[i], temp_grid_list.x[i]);
}

// Light falling on a sleeper may wake it: a stupid one seldom, a smart one always.
void wake_in_new_light(int m)
{
    const monster_entry *race = live_race(m);
    monster_instance &monster = monster_list[m];
    if (!race || !monster.sleep) return;
    int chance = 25;
    if (race->flags[1] & RF2_STUPID) chance = 10;
    // Tested last, so it overrides the lower chance if a race has both flags.
    if (race->flags[1] & RF2_SMART) chance = 100;
    // The roll is 0 to 99, so a chance of 25 wakes on 0 to 24 and a chance of 100 on every roll.
    if (pick_random_below(100) >= chance) return;
    monster.sleep = 0;
    // The monster wakes in any case, but the message is kept for one that is seen, does not pose
    // as something else, and only with the option on.
    if (monster.visible && !monster.mimic_kind && option_is_on(OPT_disturb_wakeup)) say_monster(m, "%^sが目を覚ました。");
    if (player->health_monster == m) player->pending_redraw |= REDRAW_HEALTH;
}

}  // namespace

// These eight differ only in the damage type and strength they pass on, and return whatever the
// projection reports. Haste alone takes no strength from the caller and uses the player's level.
bool haste_all_seen_monsters() { return project_on_monsters_in_view(DAMAGE_HASTE, player->level); }
bool slow_all_seen_monsters(int power) { return project_on_monsters_in_view(DAMAGE_SLOW, power); }
bool sleep_all_seen_monsters(int power) { return project_on_monsters_in_view(DAMAGE_SLEEP, power); }
bool banish_seen_evil(int power) { return project_on_monsters_in_view(DAMAGE_SEND_EVIL_AWAY, power); }
bool scare_seen_undead(int power) { return project_on_monsters_in_view(DAMAGE_SCARE_UNDEAD, power); }
bool smite_seen_undead(int damage) { return project_on_monsters_in_view(DAMAGE_SMITE_UNDEAD, damage); }
bool smite_seen_evil(int damage) { return project_on_monsters_in_view(DAMAGE_SMITE_EVIL, damage); }
bool smite_all_seen(int damage) { return project_on_monsters_in_view(DAMAGE_SMITE, damage); }

// An index of 1 or more centres the effect on that monster, and a dead one gives false. Anything
// lower centres it on the player. The strength is 250 to 499.
bool haste_monsters_near(int who)
{
    int y = player->grid_y, x = player->grid_x;
    if (who >= 1) {
        if (!live_race(who)) return false;
        y = monster_list[who].y;
        x = monster_list[who].x;
    }
    return project_on_monsters_seen_from(y, x, pick_random_below(250) + 250, DAMAGE_HASTE);
}

// Wakes the whole level except the spared monster, but speeds up only those standing on a grid in
// the player's view, by 50 to 99 on top of their running haste. The bounds are tested before the
// map is indexed with the monster's position.
void anger_monsters(int spared_monster)
{
    if (!monster_list) return;
    for (int m = 1; m < monster_high_mark; m++) {
        if (m == spared_monster || !live_race(m)) continue;
        monster_instance &monster = monster_list[m];
        monster.sleep = 0;
        if (check_grid_in_level(monster.y, monster.x) && (level_map.grid_info[monster.y][monster.x] & GRID_IN_VIEW)) {
            set_monster_haste(m, monster.haste_timer + pick_random_below(50) + 50, monster.visible != 0);
        }
        if (player->health_monster == m) player->pending_redraw |= REDRAW_HEALTH;
    }
}

// Returns 0 only if the key prompt is cancelled. A symbol that matches nothing still counts as
// cast and costs nothing.
int banish_monster_symbol()
{
    char symbol = 0;
    if (!prompt_for_key("どの種類(文字)のモンスターを追放しますか: ", &symbol)) return 0;
    for (int m = 1; monster_list && m < monster_high_mark && !player->dead; m++) {
        const monster_entry *race = live_race(m);
        if (!race || !is_banishable(m, *race) || race->symbol != static_cast<byte>(symbol)) continue;
        remove_monster_by_index(m);
        // Each monster removed costs 1 to 4 hit points, so ten of them cost 10 to 40. The loop
        // tests for death before going on, so monsters further down the list stay if the strain
        // kills the player.
        hurt_player(pick_random_below(4) + 1, "追放の呪文を唱えた疲労");
    }
    return 1;
}

bool banish_nearby_monsters()
{
    bool any = false;
    for (int m = 1; monster_list && m < monster_high_mark && !player->dead; m++) {
        const monster_entry *race = live_race(m);
        // Distance is the one stored with the monster, and exactly 20 is still within reach.
        if (!race || !is_banishable(m, *race) || monster_list[m].distance > BANISH_REACH) continue;
        remove_monster_by_index(m);
        hurt_player(pick_random_below(3) + 1, "周辺追放の呪文を唱えた疲労");
        any = true;
    }
    return any;
}

bool probe_target()
{
    if (!choose_target_interactively(TARGET_MODE_AIM)) return false;
    const int m = player->target_monster;
    // A target can be chosen without there being a monster on it, and then nothing is probed.
    if (!live_race(m)) return false;
    probe_monster_lore(m);
    // Paired with pop_screen below. An exit added between the two must restore the screen as well.
    push_screen();
    show_monster_recall_in_window(monster_list[m].race);
    draw_text("何かキーを押して下さい。  ", 0, 40);
    read_key();
    pop_screen();
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, m, MONSTER_NAME_SOMEONE);
    show_message_format("%^sは HP が %d ある。", name, monster_list[m].hp);
    return true;
}

// In the town, level 0, only a message appears. Elsewhere the centre, the player's grid and the
// grids of quest-room monsters keep their terrain but lose their memory bits, as those are cleared
// before the exceptions are tested.
void ruin_area_around(int cy, int cx, int radius)
{
    if (player->dungeon_level == 0) {
        show_message("地面が一瞬震えた。");
        return;
    }
    bool player_inside = false;
    // The limits leave out the outermost rows and columns of the level.
    for (int y = std::max(cy - radius, 1); y <= std::min(cy + radius, get_level_height() - 2); y++) {
        for (int x = std::max(cx - radius, 1); x <= std::min(cx + radius, get_level_width() - 2); x++) {
            if (measure_grid_distance(cy, cx, y, x) > radius) continue;
            level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~AREA_MEMORY_BITS);
            if (y == player->grid_y && x == player->grid_x) {
                player_inside = true;
                continue;
            }
            if ((y == cy && x == cx) || is_quest_room_monster_at(y, x)) continue;
            // Comes before the test for changeable terrain, so a monster on a permanent grid is
            // removed too. Unlike the banishments, there is no exception for uniques here.
            remove_monster_at_grid(y, x);
            if (!check_grid_changeable(y, x)) continue;
            destroy_objects_at_grid(y, x);
            // Of 200 values, 20 give granite, 50 quartz, 30 magma and the other 100 floor, so half
            // of the ground ends up open.
            const int roll = pick_random_below(200);
            set_grid_feature(y, x,
                             roll < 20 ? FEAT_GRANITE : roll < 70 ? FEAT_QUARTZ : roll < 100 ? FEAT_MAGMA : FEAT_FLOOR);
        }
    }
    if (player_inside) {
        show_message("燃えるような閃光が発生した！");
        // Either resistance is enough to prevent the blindness, which otherwise grows by 11 to 20.
        if (!player->ability_flags[ABILITY_RES_BLIND] && !player->ability_flags[ABILITY_RES_LITE]) {
            change_blindness_timer(player->timed_effects[TIMED_BLIND] + pick_random_below(10) + 11);
        }
    }
    player_noise = 10000;
    player->pending_update |= LEVEL_CHANGE_UPDATES;
    player->pending_redraw |= REDRAW_MAP;
    player->pending_window |= WINDOW_OVERVIEW;
}

void shake_area_around(int cy, int cx, int radius)
{
    if (player->dungeon_level == 0) {
        show_message("地面が一瞬震えた。");
        return;
    }
    // Keeps each grid of the loops inside the square of flags, so the mark set below never goes
    // through a null pointer.
    radius = std::min(radius, EARTHQUAKE_MAX_RADIUS);
    quake_map quake{};
    quake.cy = cy;
    quake.cx = cx;
    const int y1 = std::max(cy - radius, 1), y2 = std::min(cy + radius, get_level_height() - 2);
    const int x1 = std::max(cx - radius, 1), x2 = std::min(cx + radius, get_level_width() - 2);
    bool player_hit = false;
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) {
            if (measure_grid_distance(cy, cx, y, x) > radius) continue;
            level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~AREA_MEMORY_BITS);
            if (y == cy && x == cx) continue;
            // The roll spares 0 to 84, so about 15 grids in 100 are damaged. Those with a
            // quest-room monster never are.
            if (pick_random_below(100) <= 84 || is_quest_room_monster_at(y, x)) continue;
            *quake.at(y, x) = true;
            if (y == player->grid_y && x == player->grid_x) player_hit = true;
        }
    }
    // The order matters: marking is complete, then the player and the monsters get out, and the
    // terrain changes last. Collapsing earlier could bury them or close the grids they flee to.
    if (player_hit) shake_player(quake);
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) {
            // An escape grid is never a damaged one, so a monster that has moved is not hit a
            // second time later in the scan.
            if (quake.is_damaged(y, x) && level_map.monster_index[y][x] > 0) shake_monster(quake, y, x);
        }
    }
    // Matters if the player found no way out and still stands on a damaged grid, which must not
    // turn to rock. The pointer is null if the player is outside the square.
    if (bool *own = quake.at(player->grid_y, player->grid_x)) *own = false;
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) {
            if (quake.is_damaged(y, x)) collapse_grid(y, x);
        }
    }
    // Raises the noise to at least 8000 but never lowers a louder value, whereas destruction sets
    // its own outright.
    player_noise = std::max<std::int16_t>(player_noise, 8000);
    player->pending_update |= LEVEL_CHANGE_UPDATES;
    player->pending_redraw |= REDRAW_MAP | REDRAW_HEALTH | REDRAW_MONSTER_MANA;
    player->pending_window |= WINDOW_OVERVIEW;
}

// Does nothing but show a message if the grid cannot be changed. Otherwise objects on it are
// destroyed first.
void create_stairs_here()
{
    const int y = player->grid_y, x = player->grid_x;
    if (!check_grid_changeable(y, x)) {
        show_message("床上のアイテムが呪文を跳ね返した。");
        return;
    }
    destroy_objects_at_grid(y, x);
    // The staircase is placed as on a new level, on empty floor: the player steps off
    // the grid for that moment, and whatever lay underfoot gives way to the floor.
    set_grid_feature(y, x, FEAT_FLOOR);
    level_map.monster_index[y][x] = 0;
    place_staircase_at_grid(y, x);
    // Puts the player's marker back. Without it the map would show the grid as empty, and other
    // code could place or move a monster there.
    level_map.monster_index[y][x] = -1;
}

bool light_area_around_player(int damage, int radius)
{
    if (!player->timed_effects[TIMED_BLIND]) show_message("白い光が辺りを覆った。");
    const int y = player->grid_y, x = player->grid_x;
    // Source and target are both the player's grid, so the ball bursts around the player. The room
    // itself is lit or darkened by a separate call afterwards, whatever the radius.
    run_projection(-1, radius, y, x, y, x, damage, DAMAGE_WEAK_LIGHT, PROJECT_BALL | PROJECT_GRIDS | PROJECT_MONSTERS,
                   0, 0);
    light_room(y, x);
    return true;
}

bool darken_area_around_player(int damage, int radius)
{
    if (!player->timed_effects[TIMED_BLIND]) show_message("暗闇が辺りを覆った。");
    const int y = player->grid_y, x = player->grid_x;
    run_projection(-1, radius, y, x, y, x, damage, DAMAGE_WEAK_DARK, PROJECT_BALL | PROJECT_GRIDS | PROJECT_MONSTERS,
                   0, 0);
    darken_room(y, x);
    return true;
}

// Two passes over the same list, with the view refreshed between them, because the wake-up message
// depends on whether the monster is visible in the new light.
void light_room(int y, int x)
{
    collect_room(y, x);
    for (int i = 0; i < temp_grid_list.count; i++) {
        std::uint16_t &info = level_map.grid_info[temp_grid_list.y[i]][temp_grid_list.x[i]];
        // Clears the search mark in the same step, so no later room search stumbles over it.
        info = static_cast<std::uint16_t>((info & ~GRID_TEMP_MARK) | GRID_GLOWING);
    }
    settle_room_view();
    for (int i = 0; i < temp_grid_list.count; i++) {
        const int m = level_map.monster_index[temp_grid_list.y[i]][temp_grid_list.x[i]];
        if (m > 0) wake_in_new_light(m);
    }
    // Emptied only now, since the redraw and the second pass both read the list.
    temp_grid_list.count = 0;
}

void darken_room(int y, int x)
{
    collect_room(y, x);
    for (int i = 0; i < temp_grid_list.count; i++) {
        const int gy = temp_grid_list.y[i], gx = temp_grid_list.x[i];
        std::uint16_t &info = level_map.grid_info[gy][gx];
        info &= static_cast<std::uint16_t>(~(GRID_TEMP_MARK | GRID_GLOWING));
        // Features numbered up to FEAT_HIDDEN_TRAP are forgotten along with the light. Higher ones
        // keep their memory bit and stay on the player's map.
        if (level_map.feature[gy][gx] <= FEAT_HIDDEN_TRAP) info &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
    }
    settle_room_view();
    temp_grid_list.count = 0;
}
