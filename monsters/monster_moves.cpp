// A monster's move carried out: an attack on the player, walls and rubble passed or
// torn down, doors opened, unlocked or bashed, glyphs of warding broken, other monsters
// killed, pushed aside or swapped with, the player's traps sprung, the pack called to
// the scent, the player disturbed, and floor objects picked up or destroyed.
#include "monsters/monster_moves.h"

#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/projection_monsters.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_movement.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_steps.h"
#include "monsters/monster_traps.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters_state.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "player/movement.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

// Takes one monster from its grid into a neighbouring one, each stage able to end the move.
// execute_monster_move first settles an attack on the player, then lets the terrain, a glyph and
// another occupant have their say, and only then exchanges the two grids. The traps, the call to
// the pack, the disturbance and the floor objects come after the exchange, because they work from
// the monster's new position. A move_effects record travels through the terrain stages and gathers
// whether the view must be recomputed. The choice of the grid, and of bashing over opening, is
// made by the caller.
constexpr int NAME_SIZE = 160;
constexpr int DOOR_BASH_HEARD = 25;      // bashing is heard this close
constexpr int PACK_CALL_SCENT_AGE = 40;  // pack members on scent at least this old come
constexpr int TOWN_QUIET_LEVEL = 10;     // town folk no longer disturb a character this strong

// The slays that make a monster of a kind shy away from an object, with the race flag.
struct shunned_slay {
    std::uint32_t slays;
    std::uint32_t race_flag;
};
constexpr shunned_slay shunned_slays[] = {
    {TR1_SLAY_DRAGON | TR1_KILL_DRAGON, RF3_DRAGON}, {TR1_SLAY_TROLL, RF3_TROLL},   {TR1_SLAY_GIANT, RF3_GIANT},
    {TR1_SLAY_ORC, RF3_ORC},                         {TR1_SLAY_DEMON, RF3_DEMON},   {TR1_SLAY_UNDEAD, RF3_UNDEAD},
    {TR1_SLAY_ANIMAL, RF3_ANIMAL},                   {TR1_SLAY_EVIL, RF3_EVIL},
};

std::uint16_t info_at(int y, int x) { return level_map.grid_info[y][x]; }
// The grid (0, 0) stands for no target, so clearing a target means zeroing both coordinates.
bool has_target(const monster_instance &m) { return m.target_y != 0 || m.target_x != 0; }
// Relies on the closed, locked, stuck and secret doors being numbered in one unbroken run.
bool is_door(int feature) { return feature >= FEAT_CLOSED_DOOR_FIRST && feature <= FEAT_SECRET_DOOR; }

void forget_grid(int y, int x) { level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_REMEMBERED); }

// What the walls and doors of a move do; false when the monster stays where it is.
struct move_effects {
    // Set for a change on a grid the player sees, or when the mover carries light;
    // execute_monster_move turns it into pending view and monster updates.
    bool view_changed = false;
};

// Returns true whether or not the rubble is cleared: a wall killer turns it to floor one time in
// three, and otherwise the monster enters with the rubble left in place. Whether this race may
// enter rubble at all is not tested here.
bool pass_rubble(int monster, const monster_entry *race, int y, int x, move_effects &effects)
{
    if ((race->flags[1] & RF2_KILL_WALL) && pick_random_below(3) == 0) {
        // Read before the grid is changed, so that it tells whether the player saw the rubble as
        // it was.
        const bool seen = info_at(y, x) & GRID_SEEN;
        forget_grid(y, x);
        set_grid_feature(y, x, FEAT_FLOOR);
        if (seen) {
            effects.view_changed = true;
            learn_seen_monster_flags(monster, 1, RF2_KILL_WALL);
        }
    }
    return true;
}

void tear_down_wall(int monster, const monster_instance &m, int y, int x, move_effects &effects)
{
    const bool seen = info_at(y, x) & GRID_SEEN;
    const bool door = is_door(level_map.feature[y][x]);
    forget_grid(y, x);
    // The noise carries further the more hit points the monster has for each player level, from 3
    // grids up to 11. With 120 hit points against level 20 it is 6 + 3 = 9; with 400 against level
    // 10 the 40 is cut to 8, giving 11. The inner maximum keeps a level of 0 from dividing by
    // zero.
    const int heard_within = std::min<int>(m.hp / std::max<int>(player->level, 1), 8) + 3;
    if (seen) {
        effects.view_changed = true;
        learn_seen_monster_flags(monster, 1, RF2_KILL_WALL);
    } else if (m.distance <= heard_within) {
        show_message(door ? "ドアを叩き壊す音がした。" : "ギシギシいう音が聞こえる。");
    }
    // A door leaves a broken door behind and anything else becomes floor, so the grid no longer
    // holds the mover back.
    set_grid_feature(y, x, door ? FEAT_BROKEN_DOOR : FEAT_FLOOR);
}

// A door in the way; true when the monster goes on into its grid.
bool work_door(int monster, const monster_instance &m, int y, int x, bool bash, move_effects &effects)
{
    const int feature = level_map.feature[y][x];
    const bool seen = info_at(y, x) & GRID_SEEN;
    if (bash) {
        // The noise depends on distance alone, so it is reported for a door in plain sight as
        // well; the comparison is strict, making 24 grids the furthest.
        if (m.distance < DOOR_BASH_HEARD) show_message("ドアを叩き開ける音がした！");
        learn_seen_monster_flags(monster, 1, RF2_BASH_DOOR);
        set_grid_feature(y, x, pick_random_below(2) ? FEAT_BROKEN_DOOR : FEAT_OPEN_DOOR);
        // A door bashed in sight interrupts the player whatever the options say; out of sight it
        // takes disturb_minor.
        if (seen) {
            interrupt_player_action(0, 0);
            effects.view_changed = true;
        } else if (option_is_on(OPT_disturb_minor)) {
            interrupt_player_action(0, 0);
        }
        return true;
    }
    bool goes_on = false;
    // Opening costs the turn four times out of five. A locked door therefore takes one move to
    // become a plain closed one, a second to open, and usually a third to walk through, while a
    // bashed door is entered at once.
    if (feature == FEAT_CLOSED_DOOR_FIRST) {
        set_grid_feature(y, x, FEAT_OPEN_DOOR);
        learn_seen_monster_flags(monster, 1, RF2_OPEN_DOOR);
        goes_on = pick_random_below(5) == 0;
    } else {
        // Locked, stuck or secret: the first turn only gets it to a plain closed door.
        set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST);
    }
    if (seen) effects.view_changed = true;
    return goes_on;
}

// Walls, rubble and doors on the way; false when the move ends here.
bool get_through_terrain(int monster, const monster_instance &m, const monster_entry *race, int y, int x, bool bash,
                         move_effects &effects)
{
    // Open ground, and doors already open or broken, do not block sight and need no work;
    // everything below deals with blocking grids.
    if (!check_grid_blocks_sight(y, x)) return true;
    const int feature = level_map.feature[y][x];
    if (feature == FEAT_RUBBLE) return pass_rubble(monster, race, y, x, effects);
    // Tested before KILL_WALL, so a race with both powers slips through and leaves the wall or
    // door standing.
    if (race->flags[1] & RF2_PASS_WALL) {
        learn_seen_monster_flags(monster, 1, RF2_PASS_WALL);
        return true;
    }
    if (race->flags[1] & RF2_KILL_WALL) {
        if (feature >= FEAT_PERMANENT_FIRST && feature <= FEAT_PERMANENT_LAST) return false;
        tear_down_wall(monster, m, y, x, effects);
        return true;
    }
    // What remains is a race without wall powers: it can only work on a door, and any other
    // blocking grid ends its move.
    if (!is_door(feature)) return false;
    return work_door(monster, m, y, x, bash, effects);
}

// Another monster on the grid: killed, pushed aside or swapped with; false when the
// mover cannot get past.
bool deal_with_occupant(int monster, const monster_instance &m, const monster_entry *race, int other)
{
    monster_instance &them = monster_list[other];
    const monster_entry *their_race = lookup_monster_race(them.race);
    if (!their_race) return true;
    // A victim must be worth less than half the mover's experience: a race worth 100 kills one
    // worth 49 but not one worth 50. Uniques, holders of a quest item and quest room monsters are
    // spared, since their loss could not be made good by another monster.
    if ((race->flags[1] & RF2_KILL_BODY) && !(their_race->flags[0] & RF1_UNIQUE) &&
        !test_monster_holds_quest_item(other) && !(them.state & MONSTER_STATE_QUEST_ROOM) &&
        race->experience > 2 * their_race->experience) {
        learn_seen_monster_flags(monster, 1, RF2_KILL_BODY);
        remove_monster_by_index(other);
        return true;
    }
    // If the other monster could stand on the mover's grid, nothing is moved here and the later
    // exchange swaps the two. Otherwise it must be pushed to a third grid first, for a swap would
    // put it where its race cannot stand.
    if (!test_monster_can_occupy_grid(them.race, m.y, m.x, true, true)) return push_past_monster(monster, other);
    return true;
}

// The scent called the pack: those on old scent within sight of the new grid come.
void call_the_pack(int monster, const monster_instance &m, const monster_entry *race, int old_y, int old_x)
{
    // No call goes out from a grid in the player's view.
    if (info_at(m.y, m.x) & GRID_IN_VIEW) return;
    if (!(race->flags[0] & RF1_FRIENDS) || !test_monster_smells_player(monster)) return;
    // The age is read at the grid just left, not the one entered: any reading but -1 there means
    // no call. A mover still bound for a target does not call either.
    if (read_scent_age(old_y, old_x) != -1 || has_target(m)) return;
    for (int i = 1; i < monster_high_mark; i++) {
        monster_instance &kin = monster_list[i];
        const monster_entry *kin_race = lookup_monster_race(kin.race);
        // Kin are matched by symbol, not by race, so different races sharing a symbol answer the
        // same call. One that already has a target keeps it.
        if (!kin_race || kin_race->symbol != race->symbol || has_target(kin)) continue;
        // A reading of -1 is also below the limit, so kin on such a grid stay away along with
        // those on fresher scent: 39 is passed over, 40 comes.
        if (read_scent_age(kin.y, kin.x) < PACK_CALL_SCENT_AGE) continue;
        if (!test_line_of_sight(kin.y, kin.x, m.y, m.x)) continue;
        kin.sleep = 0;
        kin.state |= MONSTER_STATE_ACTIVE;
        // The caller already stands where it calls the others to.
        if (i == monster) continue;
        kin.target_y = m.y;
        kin.target_x = m.x;
    }
}

void disturb_for_seen_mover(const monster_instance &m)
{
    if (!m.visible) return;
    if (m.mimic_kind) reveal_mimic(m.y, m.x, true);
    // A seen monster next to the player interrupts regardless of the options and of the exemption
    // for town wanderers below.
    if (m.distance == 1) {
        interrupt_player_action(1, 0);
        return;
    }
    if ((m.state & MONSTER_STATE_TOWN_WANDERER) && player->level >= TOWN_QUIET_LEVEL) return;
    // disturb_move covers a visible mover anywhere; disturb_near asks in addition that its grid be
    // in the player's view.
    if (option_is_on(OPT_disturb_move) || (option_is_on(OPT_disturb_near) && (info_at(m.y, m.x) & GRID_IN_VIEW))) {
        interrupt_player_action(0, 0);
    }
}

// An object is refused for a nonzero name1, for TR3_NEVER_PICKUP, or for a slay aimed at the
// monster's own kind. An object with only TR1_SLAY_ORC is left alone by an RF3_ORC race but can be
// taken by a troll that is not also RF3_ORC.
bool object_shunned_by(const object_instance &object, const monster_entry *race)
{
    if (object.name1) return true;
    std::uint32_t f1, f2, f3;
    get_full_object_flags(&object, &f1, &f2, &f3);
    if (f3 & TR3_NEVER_PICKUP) return true;
    for (const shunned_slay &slay : shunned_slays) {
        if ((f1 & slay.slays) && (race->flags[2] & slay.race_flag)) return true;
    }
    return false;
}

void handle_floor_objects(int monster, const monster_instance &m, const monster_entry *race)
{
    // Taking wins over destroying: a race with both flags picks objects up and never reaches the
    // destroying branch.
    const bool takes = race->flags[1] & RF2_TAKE_ITEM;
    const bool destroys = race->flags[1] & RF2_KILL_ITEM;
    if ((!takes && !destroys) || !object_list) return;
    const bool in_view = info_at(m.y, m.x) & GRID_IN_VIEW;
    // Pick-up messages need the monster itself to be seen, while destruction is reported whenever
    // the grid is in view, even if the culprit is then only an unseen "何か".
    const bool watched = m.visible && in_view;
    char monster_name[MONSTER_NAME_SIZE];
    describe_monster_name(monster_name, sizeof monster_name, monster, MONSTER_NAME_SUBJECT);
    // A pile is a chain of distinct objects of the list; the guard keeps a broken one finite.
    int guard = game_limits ? game_limits->object_list_size : 0;
    for (int o = get_first_object_at_grid(m.y, m.x); o != 0 && guard-- > 0;) {
        // Fetched before the object is touched, because destroying it would lose the link to the
        // rest of the pile.
        const int next = get_next_object_in_pile(o);
        object_instance &object = object_list[o];
        if (object.tval == TVAL_GOLD) {
            o = next;
            continue;
        }
        char name[NAME_SIZE];
        format_object_name(name, sizeof name, &object, true, 3);
        if (object_shunned_by(object, race)) {
            // A race that only destroys passes a shunned object in silence and teaches the player
            // nothing.
            if (takes) {
                learn_seen_monster_flags(monster, 1, RF2_TAKE_ITEM);
                if (watched) show_message_format("%^sは%sを拾おうとしたが、だめだった。", monster_name, name);
            }
        } else if (takes) {
            learn_seen_monster_flags(monster, 1, RF2_TAKE_ITEM);
            // The object leaves the floor only once the monster holds it.
            const object_instance copy = object;
            // A result of 0 means the monster could not be given the object, which then stays on
            // the floor without a message.
            if (give_object_to_monster(monster, &copy) != 0) {
                if (watched) show_message_format("%^sが%sを拾った。", monster_name, name);
                destroy_object_by_index(o);
            }
        } else {
            learn_seen_monster_flags(monster, 1, RF2_KILL_ITEM);
            if (in_view) show_message_format("%^sが%sを破壊した。", monster_name, name);
            destroy_object_by_index(o);
        }
        o = next;
    }
}

}  // namespace

void execute_monster_move(int monster, int y, int x, bool bash)
{
    if (!check_grid_in_level(y, x)) return;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;

    // Moving onto the player's grid never displaces him: it is an attack, or a lost move for a
    // race that never blows.
    if (y == player->grid_y && x == player->grid_x) {
        if (!(race->flags[0] & RF1_NEVER_BLOW)) make_monster_melee_attack(monster);
        return;
    }

    move_effects effects;
    if (!get_through_terrain(monster, m, race, y, x, bash, effects)) {
        // A move that ends here may still have changed the map, as when a door was opened but not
        // entered, so the view update is requested on this exit too.
        if (effects.view_changed) player->pending_update |= UPDATE_VIEW | UPDATE_MONSTERS;
        return;
    }
    if (level_map.feature[y][x] == FEAT_GLYPH) {
        // The remembered bit must be tested before forget_grid clears it, or the message would
        // never appear.
        if (info_at(y, x) & GRID_REMEMBERED) show_message("守りのルーンが壊れた！");
        forget_grid(y, x);
        set_grid_feature(y, x, FEAT_FLOOR);
    }

    const int other = level_map.monster_index[y][x];
    if (other > 0 && !deal_with_occupant(monster, m, race, other)) {
        if (effects.view_changed) player->pending_update |= UPDATE_VIEW | UPDATE_MONSTERS;
        return;
    }
    // Read again because a killed or pushed occupant has left the grid; a positive index here
    // means a true swap, and it must be taken before the exchange.
    const int swapped = level_map.monster_index[y][x];

    // The exchange rewrites the monster's position, so the old grid is kept for the second trap
    // and the scent test.
    const int old_y = m.y, old_x = m.x;
    exchange_grid_occupants(old_y, old_x, y, x);
    // Dropped on arrival and before call_the_pack, which stays silent for a monster with a target.
    if (m.target_y == y && m.target_x == x) m.target_y = m.target_x = 0;
    if (is_player_trap_feature(level_map.feature[y][x])) {
        trigger_player_trap(monster, y, x);
        // The trap may have killed the mover. A race of 0 marks its record as freed, and the steps
        // below must not work on it.
        if (m.race == 0) return;
    }
    // The swapped monster now stands on the mover's old grid and may spring a trap there. Its race
    // is checked because the mover's trap could already have removed it.
    if (swapped > 0 && monster_list[swapped].race && is_player_trap_feature(level_map.feature[old_y][old_x])) {
        trigger_player_trap(swapped, old_y, old_x);
    }
    if (race->flags[1] & RF2_HAS_LITE) effects.view_changed = true;

    call_the_pack(monster, m, race, old_y, old_x);
    disturb_for_seen_mover(m);
    handle_floor_objects(monster, m, race);
    if (effects.view_changed) player->pending_update |= UPDATE_VIEW | UPDATE_MONSTERS;
}

// Moves only the other monster; the caller then carries the mover into the emptied grid. The
// candidate grids are tried in one of two random orders built around the push direction. Each must
// be unoccupied, since occupants are not ignored in the test, and must suit the pushed monster's
// race.
bool push_past_monster(int mover, int other)
{
    const monster_instance &m = monster_list[mover];
    monster_instance &them = monster_list[other];
    const int direction = direction_between(m.y, m.x, them.y, them.x);
    const int *order = side_direction_table[direction][pick_random_below(2)];
    for (int i = 0; i < 7; i++) {
        const int ny = them.y + direction_dy[order[i]], nx = them.x + direction_dx[order[i]];
        if (!check_grid_in_interior(ny, nx)) continue;
        if (!test_monster_can_occupy_grid(them.race, ny, nx, false, true)) continue;
        exchange_grid_occupants(them.y, them.x, ny, nx);
        return true;
    }
    return false;
}
