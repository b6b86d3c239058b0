// Firing and throwing: the object chosen and split off its stack, the aim, the flight
// along the projection path with its animation, the monsters that dodge it and the one
// it stops at, the damage with slays, criticals and perfect balance, potions that
// shatter on the monster, and the landing with its chance of breaking.
#include "player/attacks.h"

#include <algorithm>
#include <cstdlib>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "magic/projection.h"
#include "magic/projection_monsters.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_names.h"
#include "monsters/monsters_state.h"
#include "objects/floor_piles.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/objects_state.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "player/targeting.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/projection_path.h"
#include "world/world_state.h"

namespace {

constexpr int NAME_SIZE = 160;
constexpr int SOUND_SHOOT = 10;
// A direction is turned into a point 99 grids away, farther than a throw can go; the path tracer
// is given the range separately and ends the flight there.
constexpr int AIM_STEPS = 99;
constexpr int THROW_RANGE_LIMIT = 10;
constexpr int ITEM_FROM_PACK_OR_FLOOR = 0x2 | 0x4;

// A missile or thrown object on its way.
struct flight {
    // A full copy rather than a pointer, so it outlives the stack it came from when the last item
    // leaves the pack or floor.
    object_instance object;     // the one item in flight
    int chance = 0;
    int damage = 0;
    int range = 0;
    bool thrown = false;
    bool throwing_object = false;   // made to be thrown (THROWING)
    bool balanced = false;          // perfectly balanced
    // Starts as the player's own grid, so something stopped at once drops at the player's feet.
    int land_y = 0, land_x = 0;     // the last grid it reached
    // Set when a monster stops the flight, even if the hit roll then fails; the callers let the
    // object break only in that case.
    bool reached_monster = false;
};

bool rogue() { return player_has_rogue_combat(); }

// The object of the slot (a pack slot, or minus a floor object's index), or null.
object_instance *object_in_slot(int slot)
{
    object_instance *object = get_selected_object(slot);
    return object && object->kind ? object : nullptr;
}

// One item of the stack leaves it, with its share of any charges.
void split_off_one(int slot, object_instance *one)
{
    // Not tested for null here: both callers check the slot before asking for the aim.
    object_instance *source = object_in_slot(slot);
    *one = *source;
    one->number = 1;
    // The pile link and the holder describe where the source lies, not the loose copy, so they are
    // cleared before the copy is put down elsewhere.
    one->next_in_pile = 0;
    one->held_by_monster = 0;
    // Charges are shared out while the source still has its full count; only then does the count
    // drop.
    split_stack_charges(source, one, 1);
    // The sign of the slot tells where the item lies: zero and up is a pack slot, below zero is
    // minus a floor index. Removing the empty item comes last, so the count can still be told
    // under the old slot.
    if (slot >= 0) {
        change_pack_item_count(slot, -1);
        show_pack_item_count(slot);
        remove_empty_pack_item(slot);
    } else {
        change_floor_item_count(-slot, -1);
        show_floor_item_count(-slot);
        remove_empty_floor_item(-slot);
    }
}

// The grid the missile flies at: the target, or far along the direction.
void find_aim_point(int direction, int *y, int *x)
{
    if (direction == 5 && check_target_valid()) {
        *y = player->target_y;
        *x = player->target_x;
        return;
    }
    *y = player->grid_y + AIM_STEPS * direction_dy[direction];
    *x = player->grid_x + AIM_STEPS * direction_dx[direction];
}

void pause_for_animation(int msec)
{
    if (msec > 0) send_terminal_action(action_sleep, msec);
}

void animate_grid(const object_instance &object, int y, int x)
{
    // The pause grows with the square of the setting: 3 gives 9 milliseconds a grid, 9 gives 81.
    const int msec = player_settings.delay_setting * player_settings.delay_setting;
    // An unseen grid still costs the same pause, so the flight keeps an even pace, but nothing is
    // drawn there.
    if (!(level_map.grid_info[y][x] & GRID_SEEN)) {
        pause_for_animation(msec);
        return;
    }
    byte attr, ch;
    get_object_kind_picture(object.kind, &attr, &ch);
    print_at_grid(ch, attr, y, x);
    // The picture must reach the screen before the pause, and the restored grid after it, or the
    // missile would not be seen moving.
    if (option_is_on(OPT_fresh_before)) refresh_terminal();
    pause_for_animation(msec);
    redraw_grid(y, x);
    if (option_is_on(OPT_fresh_before)) refresh_terminal();
}

void tell_fleeing(int monster, bool fear)
{
    const monster_instance &m = monster_list[monster];
    if (!fear || !m.visible) return;
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
    show_message_of_type_format(MESSAGE_FLEE, 0, "%^sは恐怖して逃げ出した！", name);
}

// Slays come first, then the critical roll. A balanced throwing object is doubled both before and
// after the critical: if slays leave 10 and the critical adds 5, it goes 10, 20, 25, 50. The rogue
// bonus for fired shots is added last and so is not multiplied; at level 30 it is 20. Negative
// totals, possible with a bad to_d, become 0.
int roll_flight_damage(const flight &f, int monster)
{
    int damage = scale_damage_by_slays(&f.object, f.damage, monster);
    const bool doubled = f.throwing_object && f.balanced;
    if (doubled) damage *= 2;
    damage = roll_missile_critical(f.object.weight, f.object.to_h, damage);
    if (doubled) damage *= 2;
    if (!f.thrown && rogue() && f.object.tval == TVAL_SHOT) damage += player->level * 2 / 3;
    return std::max(damage, 0);
}

void strike_monster(flight &f, int monster)
{
    monster_instance &m = monster_list[monster];
    m.state |= MONSTER_STATE_HIT_BY_MISSILE;
    pending_noise = static_cast<std::int16_t>(pending_noise + player->noise / 2);
    // The mimic is uncovered before any message names it or the recall and health displays start
    // to follow it.
    if (m.visible && m.mimic_kind) reveal_mimic(m.y, m.x, true);

    char object_name[NAME_SIZE];
    format_object_name(object_name, sizeof object_name, &f.object, false, 0);
    if (!m.visible) {
        show_message_format("%sが敵を捕捉した。", object_name);
    } else {
        char name[MONSTER_NAME_SIZE];
        describe_monster_name(name, sizeof name, monster, MONSTER_NAME_OBJECT);
        show_message_format(f.thrown && f.throwing_object ? "%sが%sに非常に正確に命中した！" : "%sが%sに命中した。",
                            object_name, name);
        track_recall_race(m.race);
        track_monster_health(monster);
    }

    bool dead = false, fear = false;
    if (f.thrown && f.object.tval == TVAL_POTION) {
        const int hp_before = m.hp;
        // A true result means the potion's own effect replaces the thrown damage; a false one
        // falls through to the ordinary damage below. The death flag is tested before the hit
        // points, so they are read only for a living monster.
        if (apply_potion_to_monster(&f.object, &dead, &fear, monster)) {
            if (!dead && m.hp < hp_before) print_monster_pain(monster, hp_before - m.hp);
            if (!dead) tell_fleeing(monster, fear);
            return;
        }
    }
    const int damage = roll_flight_damage(f, monster);
    const char *note = is_unliving_race(m.race) ? "を倒した。" : "は死んだ。";
    // A true return ends the strike, so no pain or fleeing message follows the death note.
    if (damage_monster(monster, damage, &fear, note, -1)) return;
    print_monster_pain(monster, damage);
    tell_fleeing(monster, fear);
}

// The flight along the path to the first monster that does not dodge it.
void fly(flight &f, int direction)
{
    const int py = player->grid_y, px = player->grid_x;
    int ty, tx;
    find_aim_point(direction, &ty, &tx);
    std::uint16_t path[PROJECTION_PATH_SIZE];
    // Only the length of the path matters here, so the sign of the tracer's result is dropped.
    const int count = std::abs(trace_projection_path(path, f.range, py, px, &ty, &tx, 0));
    process_all_pending_flags();

    f.land_y = py;
    f.land_x = px;
    for (int i = 0; i < count; i++) {
        const int y = packed_grid_y(path[i]), x = packed_grid_x(path[i]);
        // Tested before the landing grid is moved on, so an object that meets a wall lands in the
        // last open grid in front of it.
        if (check_grid_blocks_sight(y, x)) break;
        f.land_y = y;
        f.land_x = x;
        animate_grid(f.object, y, x);
        const int monster = level_map.monster_index[y][x];
        if (monster <= 0 || monster >= monster_high_mark) continue;
        monster_instance &m = monster_list[monster];
        const monster_entry *race = lookup_monster_race(m.race);
        if (!race) continue;
        const int distance = measure_grid_distance(py, px, y, x);
        // Each grid of distance takes one off the chance. A rogue throwing a proper throwing
        // object at a visible monster gains half the level plus 30, which is 45 at level 30.
        int chance = f.chance - distance;
        if (f.thrown && f.throwing_object && rogue() && m.visible) chance += player->level / 2 + 30;
        const bool steady = !m.sleep && !m.stun && !m.confusion && !m.fear;
        // An evasive monster dodges only while awake and not stunned, confused or afraid. The roll
        // is over distance + 5 and 3 or more dodges: 3 in 6 at distance 1, 12 in 15 at distance
        // 10. After a dodge the missile flies on and may reach another monster behind.
        if ((race->flags[1] & RF2_EVASIVE) && steady &&
            pick_random_below(static_cast<std::uint32_t>(distance + 5)) >= 3) {
            learn_seen_monster_flags(monster, 1, RF2_EVASIVE);
            char name[MONSTER_NAME_SIZE];
            describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
            show_message_of_type_format(MESSAGE_MISS, 0, "%^sが回避した！", name);
            continue;
        }
        // Hit or miss, the flight ends at this monster; a failed roll only skips the strike.
        f.reached_monster = true;
        if (test_hit_chance(chance, race->ac, m.visible)) strike_monster(f, monster);
        break;
    }
}

}  // namespace

// ---------------------------------------------------------------- firing

void fire_missile_command()
{
    const object_instance &launcher = inventory[INVENTORY_BOW];
    if (launcher.kind == 0 || player->ammo_tval == 0) {
        show_message("射撃用の武器を持っていない。");
        return;
    }
    item_tester.tval = player->ammo_tval;
    int slot;
    if (!select_item(&slot, "どれを撃ちますか? ", "発射されるアイテムがありません。", ITEM_FROM_PACK_OR_FLOOR)) return;
    fire_missile_from_slot(slot);
}

void fire_missile_from_slot(int slot)
{
    const object_instance &launcher = inventory[INVENTORY_BOW];
    // The slot and launcher are checked, and the aim asked for, before the stack is touched, so a
    // cancelled aim costs neither item nor energy.
    if (!object_in_slot(slot) || launcher.kind == 0) return;
    int direction;
    if (!prompt_aim_direction(&direction)) return;

    flight f;
    split_off_one(slot, &f.object);
    play_sound(SOUND_SHOOT);
    const int multiplier = player->ammo_multiplier;
    f.chance = player->skill_bows + 3 * (player->to_h + f.object.to_h + launcher.to_h);
    // The multiplier covers the dice and both damage bonuses: with multiplier 3, a roll of 7 and
    // bonuses of 2 and 4, the damage is 3 * 13 = 39. The range is then 25 grids.
    f.damage = multiplier * (roll_dice(f.object.damage_dice, f.object.damage_sides) + f.object.to_d + launcher.to_d);
    f.range = 10 + 5 * multiplier;
    // More shots make each one cheaper: two shots a turn cost 50 energy each. A count of zero is
    // treated as one, which also avoids dividing by zero.
    player->energy_used = static_cast<std::int16_t>(100 / std::max<int>(player->shots, 1));
    fly(f, direction);
    scatter_object_near(&f.object, f.reached_monster ? get_breakage_chance(&f.object) : 0, f.land_y, f.land_x);
}

// ---------------------------------------------------------------- throwing

void throw_item_command()
{
    item_tester.accept_all = true;
    int slot;
    if (!select_item(&slot, "どのアイテムを投げますか? ", "投げるアイテムがない。", ITEM_FROM_PACK_OR_FLOOR)) return;
    throw_item_from_slot(slot);
}

void throw_item_from_slot(int slot)
{
    if (!object_in_slot(slot)) return;
    int direction;
    if (!prompt_aim_direction(&direction)) return;

    flight f;
    f.thrown = true;
    split_off_one(slot, &f.object);
    std::uint32_t f1, f2, f3;
    get_full_object_flags(&f.object, &f1, &f2, &f3);
    f.throwing_object = f3 & TR3_THROWING;
    f.balanced = f.object.ident & IDENT_PERFECT_BALANCE;
    const int strength = blow_factor_by_str_table[player->stat_index[STAT_STR]];
    // Heavier objects fly less far. With a strength factor of 30, weight 100 gives 500 / 100 = 5
    // grids; weight 20 would give 25 and is cut to 10. Weights under 10 count as 10, so a
    // weightless object cannot divide by zero.
    f.range = std::min((strength + 20) * 10 / std::max<int>(f.object.weight, 10), THROW_RANGE_LIMIT);
    f.damage = roll_dice(f.object.damage_dice, f.object.damage_sides) + f.object.to_d;
    // The player's own to_h counts only for objects made to be thrown; anything else relies on the
    // throwing skill and the object's own bonus.
    f.chance = f.throwing_object ? 3 * (player->to_h + f.object.to_h) + player->skill_throw
                                 : player->skill_throw * 3 / 2 + 3 * f.object.to_h;
    player->energy_used = 100;
    fly(f, direction);

    int breakage = 0;
    // A perfectly balanced object keeps a breakage of 0 whatever it meets. Other throwing objects
    // break half as often, rounded down: 25 becomes 12.
    if (f.reached_monster && !f.balanced) {
        breakage = get_breakage_chance(&f.object);
        if (f.throwing_object) breakage /= 2;
    }
    scatter_object_near(&f.object, breakage, f.land_y, f.land_x);
}
