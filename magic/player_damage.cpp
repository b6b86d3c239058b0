// Damage to the player and to carried objects: hit-point loss with death and the low
// hit-point warning, the four elements with their resistances, armour and pack damage,
// holy force on cursed items, statistics raised, lowered and reset, disease, the
// weakening of equipment and the side effects of nexus.
#include "magic/player_damage.h"

#include <algorithm>
#include <cstdio>

#include "core/clock.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/string_routines.h"
#include "data/flag_bits.h"
#include "magic/player_effects.h"
#include "magic/teleportation.h"
#include "monsters/monster_record.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_names.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "world/interrupt.h"

// Indexed by statistic number, so the order must follow the STAT_ constants; raise_stat takes its
// message names from here.
const char *const stat_name_table[STAT_COUNT] = {"腕力", "知能", "賢さ", "器用さ", "耐久力", "魅力"};

namespace {

// Damage this large pierces invulnerability.
constexpr int INVULNERABILITY_PIERCING_DAMAGE = 9000;
constexpr std::size_t NAME_SIZE = 160;
constexpr char NOTES_RULE[] = "============================================================\n";

// The base chance in units of 1/PACK_DAMAGE_BASE that one unit of a stack is lost per
// point of strength; rods and doubly resisted elements are hit less often.
constexpr int PACK_DAMAGE_BASE = 125;

// Statistics above 18 are stored as 18 plus the part after the slash, so 118 reads 18/100.
// raise_stat refuses a value that has already reached it.
constexpr int STAT_TOP = 118;   // 18/100

// The element routines differ only in these.
struct element_rule {
    // immunity and resistance index the player's ability_flags, while temporary indexes
    // timed_effects; mixing the two up would read an unrelated entry without a compile error.
    int immunity;
    int resistance;
    int temporary;
    element_filter pack_filter;
};

const element_rule acid_rule = {ABILITY_IM_ACID, ABILITY_RES_ACID, TIMED_RESIST_ACID, can_acid_destroy};
const element_rule lightning_rule = {ABILITY_IM_ELEC, ABILITY_RES_ELEC, TIMED_RESIST_ELEC, can_lightning_destroy};
const element_rule fire_rule = {ABILITY_IM_FIRE, ABILITY_RES_FIRE, TIMED_RESIST_FIRE, can_fire_destroy};
const element_rule cold_rule = {ABILITY_IM_COLD, ABILITY_RES_COLD, TIMED_RESIST_COLD, can_cold_destroy};

bool has_ability(int ability) { return player->ability_flags[ability] != 0; }

void write_death_notes()
{
    // notes_file may be null even with the option on, so both are tested before anything is
    // written.
    if (!option_is_on(OPT_adult_take_notes) || !notes_file) return;
    std::fputs(NOTES_RULE, notes_file);
    char note[NAME_SIZE];
    format_bounded(note, sizeof note, "%sに殺された。", player->death_cause);
    write_note_entry(note, player->dungeon_level);
    char date[64];
    format_clock_date(date, sizeof date, "%Y/%m/%d %H:%M");
    format_bounded(note, sizeof note, "%sに死んだ。", date);
    write_note_entry(note, player->dungeon_level);
    std::fputs(NOTES_RULE, notes_file);
    // Flushed at once, so the death entry is on its way to disk even if the program ends abruptly
    // afterwards.
    std::fflush(notes_file);
}

// Shared course of the four elements: immunity stops everything, each resistance cuts the damage
// to a third, acid may be partly taken by armour, then hit points and pack suffer. The pack is
// rolled for whether or not hurt_player took any hit points.
void hurt_player_by_element(const element_rule &rule, int damage, const char *killer)
{
    // Taken from the damage before resistances, so a resistant player's pack faces the full
    // strength: 29 gives 1, 30 gives 2, 60 gives 3. Double resistance helps the pack through the
    // wider roll instead.
    const int strength = damage < 30 ? 1 : damage < 60 ? 2 : 3;
    if (has_ability(rule.immunity) || damage <= 0) return;
    const bool resists = has_ability(rule.resistance);
    const bool temporary = player->timed_effects[rule.temporary] != 0;
    // Thirds round up, so a positive hit never drops to zero. With both resistances 100 becomes
    // 34, then 12.
    if (resists) damage = (damage + 2) / 3;
    if (temporary) damage = (damage + 2) / 3;
    // The filter pointer doubles as the mark of acid. It is tested first because
    // damage_random_armour changes the armour and prints messages, which must not happen for the
    // other elements.
    if (rule.pack_filter == can_acid_destroy && damage_random_armour()) damage = (damage + 1) / 2;
    hurt_player(damage, killer);
    damage_pack_by_element(rule.pack_filter, strength, resists && temporary);
}

// "全て" when the whole stack went, "一つ" for one of several, "いくつか" for more; a
// single object needs no word.
const char *describe_destroyed_share(int destroyed, int count)
{
    if (count == 1) return "";
    if (destroyed == count) return "全て";
    if (destroyed == 1) return "一つ";
    return "いくつか";
}

// The units of the stack in slot that the element destroys, one roll per unit.
int roll_destroyed_units(const object_instance &object, int strength, bool double_resistance)
{
    // Both widenings multiply: the usual 125 becomes 208 for a rod or under double resistance, and
    // 346 for a rod under both. At strength 3 an ordinary unit is thus lost 3 times in 125.
    int denominator = PACK_DAMAGE_BASE;
    if (object.tval == TVAL_ROD) denominator = denominator * 5 / 3;
    if (double_resistance) denominator = denominator * 5 / 3;
    int destroyed = 0;
    for (int unit = 0; unit < object.number; unit++) {
        if (pick_random_below(static_cast<std::uint32_t>(denominator)) < strength) destroyed++;
    }
    return destroyed;
}

// Names what was lost, lowers the count and closes the slot when it emptied; true when
// the slot was emptied (the slots above moved down into it).
bool destroy_pack_units(int slot, int destroyed)
{
    object_instance &object = inventory[slot];
    // Kept aside because the share wording and the charge split need the count from before the
    // loss.
    const int count = object.number;
    // The destroyed devices are named with the share of the charges they take along.
    object_instance lost = object;
    lost.number = static_cast<byte>(destroyed);
    // A stack of 5 devices holding 12 charges that loses 2 names them with 12 * 2 / 5 = 4 charges.
    // When the whole stack goes, the copy keeps the full number.
    if (destroyed < count) lost.pval = static_cast<std::int16_t>(object.pval * destroyed / count);
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &lost, false, 3);
    show_message_format("%s(%c)が%s破壊された！", name, get_slot_label(slot), describe_destroyed_share(destroyed, count));
    // The message, the slot letter and the charges are dealt with while the stack still has its
    // old count; change_pack_item_count comes after them.
    if (is_device_tval(object.tval)) shrink_stack_charges(&object, destroyed);
    change_pack_item_count(slot, -destroyed);
    if (inventory[slot].number != 0) return false;
    remove_empty_pack_item(slot);
    return true;
}

// A change of statistic by the loss rule: larger losses the higher the value.
int apply_stat_loss(int value, int amount)
{
    const bool big = amount > 20;
    if (value > 18) {
        // Above 18 a quarter is at least 4, so the bound of the roll stays at 1 or more. For 118
        // and amount 100 the roll gives 27..52; the floor of amount / 2 lifts that to 50..52,
        // leaving 66..68.
        const int quarter = value / 4;
        int loss = amount * (pick_random_below(static_cast<std::uint32_t>(quarter - 3)) + quarter - 2) / 100;
        loss = std::max(loss, amount / 2);
        value -= loss;
        // A drop out of the 18/xx range halts at 18, or at 17 for a big loss, however far the
        // subtraction went. From 25, amount 20 takes 10 and ends at 18; amount 30 takes 15 and
        // ends at 17.
        if (value < 18) value = big ? 17 : 18;
    } else {
        // From 18 down the loss is in whole points: 1 up to amount 20, 2 up to 50, 3 up to 90, 4
        // beyond. The return keeps the result at 3 or more.
        value -= 1;
        if (amount > 20) value--;
        if (amount > 50) value--;
        if (amount > 90) value--;
    }
    return std::max(value, 3);
}

void request_stat_changes()
{
    player->pending_update |= UPDATE_BONUSES;
    player->pending_redraw |= REDRAW_STATS;
}

void request_equipment_changes()
{
    player->pending_update |= UPDATE_BONUSES;
    player->pending_window |= WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
}

}  // namespace

// ---------------------------------------------------------------- hit points

void hurt_player(int damage, const char *killer)
{
    // Later hits in the same turn must not overwrite the cause of death or write the notes twice.
    if (player->dead) return;
    // Comes before the invulnerability test, so even a hit that does no damage interrupts what the
    // player is doing.
    interrupt_player_action(1, 0);
    if (player->timed_effects[TIMED_INVULNERABLE] && damage < INVULNERABILITY_PIERCING_DAMAGE) return;

    // The setting counts tenths of the maximum: with 200 hit points and a setting of 3 the warning
    // level is 60. A setting of 0 gives level 0, which no living player is below.
    const int warning = player->max_hp * player_settings.low_hp_warning / 10;
    const int before = player->hp;
    // Clamped to the 16-bit range before the narrowing cast; a huge hit would otherwise wrap round
    // to a positive value and leave the player alive.
    const int after = std::max(before - damage, -32768);
    player->hp = static_cast<std::int16_t>(std::min(after, 32767));
    player->pending_redraw |= REDRAW_HP;
    player->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;

    // Exactly 0 hit points is still alive; death needs a negative value.
    if (player->hp < 0) {
        show_message_of_type(MESSAGE_DEATH, 0, "あなたは死にました。");
        settle_message_line();
        const char *cause = killer ? killer : "";
        // The cause is cut to fit between whole Shift-JIS characters, since half of a two-byte
        // character would garble the text. One byte stays free for the terminator, and a null
        // killer gives an empty cause.
        const std::size_t keep = sjis_whole_prefix(cause, sizeof player->death_cause - 1);
        std::copy(cause, cause + keep, player->death_cause);
        player->death_cause[keep] = '\0';
        player->has_won = 0;
        player->dead = 1;
        player->leaving_level = 1;
        // Must follow the copying of death_cause, which the notes quote.
        write_death_notes();
        return;
    }

    if (player->hp < warning) {
        // The bell sounds only on the hit that crosses the level from above, while the message
        // repeats at each hit that leaves the player below it.
        if (before > warning) signal_error_bell("警告:低ヒット・ポイント！");
        show_message_of_type(MESSAGE_HITPOINT_WARN, 0, "*** 警告:低ヒット・ポイント！ ***");
        settle_message_line();
    }
}

// ---------------------------------------------------------------- the elements

bool is_hurt_by_acid(const object_instance *object)
{
    switch (object->tval) {
    case TVAL_SKELETON: case TVAL_BOTTLE: case TVAL_JUNK: case TVAL_CHEST: case TVAL_ARROW: case TVAL_BOLT:
    case TVAL_LAUNCHER: case TVAL_HAFTED: case TVAL_POLEARM: case TVAL_SWORD: case TVAL_DRAGON_SHIELD:
    case TVAL_STAFF: case TVAL_SCROLL:
        return true;
    default:
        // Relies on the TVAL_ numbers from boots to dragon armour being one unbroken range of
        // armour kinds.
        return object->tval >= TVAL_BOOTS && object->tval <= TVAL_DRAGON_ARMOR;
    }
}

bool is_hurt_by_lightning(const object_instance *object)
{
    return object->tval == TVAL_RING || object->tval == TVAL_WAND || object->tval == TVAL_ROD;
}

bool is_hurt_by_fire(const object_instance *object)
{
    switch (object->tval) {
    case TVAL_CHEST: case TVAL_ARROW: case TVAL_LAUNCHER: case TVAL_HAFTED: case TVAL_POLEARM: case TVAL_BOOTS:
    case TVAL_GLOVES: case TVAL_CLOAK: case TVAL_SOFT_ARMOR: case TVAL_LIGHT: case TVAL_STAFF: case TVAL_SCROLL:
    case TVAL_MAGIC_BOOK: case TVAL_PRAYER_BOOK:
        return true;
    default:
        return false;
    }
}

bool is_hurt_by_cold(const object_instance *object)
{
    return object->tval == TVAL_BOTTLE || object->tval == TVAL_POTION || object->tval == TVAL_FLASK;
}

namespace {

// An element destroys what it hurts unless the object ignores it.
bool lacks_ignore_flag(const object_instance *object, std::uint32_t ignore)
{
    // All three flag words are filled by the call, but the ignore bits are in the third.
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    return !(f3 & ignore);
}

}  // namespace

bool can_acid_destroy(const object_instance *object)
{
    return is_hurt_by_acid(object) && lacks_ignore_flag(object, TR3_IGNORE_ACID);
}
bool can_lightning_destroy(const object_instance *object)
{
    return is_hurt_by_lightning(object) && lacks_ignore_flag(object, TR3_IGNORE_ELEC);
}
bool can_fire_destroy(const object_instance *object)
{
    return is_hurt_by_fire(object) && lacks_ignore_flag(object, TR3_IGNORE_FIRE);
}
bool can_cold_destroy(const object_instance *object)
{
    return is_hurt_by_cold(object) && lacks_ignore_flag(object, TR3_IGNORE_COLD);
}

void hurt_player_with_acid(int damage, const char *killer) { hurt_player_by_element(acid_rule, damage, killer); }
void hurt_player_with_lightning(int damage, const char *killer)
{
    hurt_player_by_element(lightning_rule, damage, killer);
}
void hurt_player_with_fire(int damage, const char *killer) { hurt_player_by_element(fire_rule, damage, killer); }
void hurt_player_with_cold(int damage, const char *killer) { hurt_player_by_element(cold_rule, damage, killer); }

// Returns the number of units destroyed over all slots. Empty slots, objects with name1 set and
// objects the filter rejects are passed over without a roll.
int damage_pack_by_element(element_filter filter, int strength, bool double_resistance)
{
    int total = 0;
    // An emptied slot takes the stack above it, which must still get its own roll.
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS;) {
        const object_instance &object = inventory[slot];
        if (object.kind == 0 || object.name1 != 0 || !filter(&object)) {
            slot++;
            continue;
        }
        const int destroyed = roll_destroyed_units(object, strength, double_resistance);
        if (destroyed == 0) {
            slot++;
            continue;
        }
        total += destroyed;
        if (!destroy_pack_units(slot, destroyed)) slot++;
    }
    return total;
}

// True means the armour met the acid, which halves the damage in hurt_player_by_element, even if
// the piece ignores acid and is left unmarked. One of six slots is picked evenly; an empty one
// gives no protection.
bool damage_random_armour()
{
    static const int armour_slots[] = {INVENTORY_BODY, INVENTORY_SHIELD, INVENTORY_CLOAK,
                                       INVENTORY_HANDS, INVENTORY_HEAD, INVENTORY_FEET};
    object_instance &armour = inventory[armour_slots[pick_random_below(6)]];
    // Armour can be worn down below a zero bonus, but not past the point where base and bonus
    // cancel: ac 4 with to_a -4 no longer counts.
    if (armour.kind == 0 || armour.ac + armour.to_a <= 0) return false;
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &armour, false, 0);
    std::uint32_t f1, f2, f3;
    get_full_object_flags(&armour, &f1, &f2, &f3);
    if (f3 & TR3_IGNORE_ACID) {
        show_message_format("しかし%sには効果がなかった！", name);
        return true;
    }
    show_message_format("%sがダメージを受けた！", name);
    armour.to_a--;
    request_equipment_changes();
    return true;
}

// chance is a percentage rolled once per cursed stack, which is lost whole or not at all; 100
// takes every cursed stack without name1 and 0 takes none.
void destroy_cursed_pack_items(int chance)
{
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS;) {
        const object_instance &object = inventory[slot];
        if (object.kind == 0 || object.name1 != 0 || !(object.ident & IDENT_CURSED) ||
            pick_random_below(100) >= chance) {
            slot++;
            continue;
        }
        // An emptied slot is looked at again, because the next stack has moved into it.
        if (!destroy_pack_units(slot, object.number)) slot++;
    }
}

// ---------------------------------------------------------------- statistics

bool raise_stat(int stat)
{
    if (stat < 0 || stat >= STAT_COUNT) return false;
    const int old = player->stat_current[stat];
    if (old > STAT_TOP - 1) return false;
    int value;
    if (old < 18) {
        value = old + 1;
        // One time in four the gain is 2 points, so 17 can go straight to 19, that is 18/01.
        if (pick_random_below(100) > 74) value++;
    } else if (old <= 115) {
        // The gain shrinks towards the top. At 18, c is 26 and the result 32..57; at 115, c is 2
        // and the result is capped at 117. The last step to 118 comes only from the branch below.
        const int c = ((STAT_TOP - old) / 2 + 3) / 2;
        value = std::min(old + pick_random_below(static_cast<std::uint32_t>(c)) + c / 2 + 1, STAT_TOP - 1);
    } else {
        value = old + 1;
    }

    const char *name = stat_name_table[stat];
    // Crossing from 17 past 18 gains one whole point plus hundredths, hence the separate wording:
    // 19 is told as 1/01.
    if (old == 17 && value > 18) {
        show_message_format("%sが 1/%02d 上がった！", name, value - 18);
    } else if (value <= 18) {
        show_message_format("%sが %d 上がった！", name, value - old);
    } else {
        show_message_format("%sが 0/%02d 上がった！", name, value - old);
    }
    player->stat_current[stat] = static_cast<std::int16_t>(value);
    // The maximum follows the current value up, so that current never exceeds maximum.
    if (player->stat_maximum[stat] < value) player->stat_maximum[stat] = static_cast<std::int16_t>(value);
    request_stat_changes();
    return true;
}

bool lower_stat(int stat, int amount, bool permanent)
{
    if (stat < 0 || stat >= STAT_COUNT) return false;
    const int cur = player->stat_current[stat];
    const int max = player->stat_maximum[stat];
    int new_cur = cur, new_max = max;
    if (cur >= 4) new_cur = apply_stat_loss(cur, amount);
    if (permanent && max > 3) {
        new_max = apply_stat_loss(max, amount);
        // The two losses are rolled separately. An undrained statistic must stay undrained, and a
        // maximum must not end below the current value, so in both cases the maximum takes the new
        // current value.
        if (cur == max || new_max < new_cur) new_max = new_cur;
    }
    // False tells the caller that nothing fell, as when the current value is already 3 and the
    // loss is not permanent.
    if (new_cur == cur && new_max == max) return false;
    player->stat_current[stat] = static_cast<std::int16_t>(new_cur);
    player->stat_maximum[stat] = static_cast<std::int16_t>(new_max);
    request_stat_changes();
    return true;
}

bool reset_stat_to_max(int stat)
{
    if (stat < 0 || stat >= STAT_COUNT) return false;
    if (player->stat_current[stat] == player->stat_maximum[stat]) return false;
    player->stat_current[stat] = player->stat_maximum[stat];
    request_stat_changes();
    return true;
}

// ---------------------------------------------------------------- disease, wear, nexus

void infect_player(int *amount)
{
    const int con = player->stat_current[STAT_CON];
    int &a = *amount;
    if (con <= 7) {
        show_message("致死の病にかかったようだ。");
        a *= 2;
    } else if (con <= 13) {
        show_message("重い病にかかったようだ。");
    } else if (con <= 17) {
        show_message("かなりの病気にかかったようだ。");
        a = a * 2 / 3;
    } else if (con <= 18 + 49) {
        show_message("病気にかかったようだ。");
        a /= 2;
    } else if (con <= 18 + 99) {
        show_message("気分が悪くなった。");
        a /= 3;
    } else {
        show_message("少し気分が悪くなった。");
        a /= 4;
    }
    // Poison immunity spares the player the timer alone; the rolls to drain statistics below still
    // take place.
    if (!has_ability(ABILITY_IM_POIS)) change_poison_timer(player->timed_effects[TIMED_POISONED] + a + 1);
    // One roll in ten for each 5 points begun, and at least one: amount 0 gives 1 roll, 15 gives
    // 4, 30 gives 7. The same statistic can be hit more than once.
    for (int i = (a + 5) / 5; i > 0; i--) {
        if (pick_random_below(10) == 0) drain_stat_with_message(pick_random_below(STAT_COUNT));
    }
}

// False when the chosen slot is empty or has no bonus above zero; true also when the object shook
// the effect off, since a message was shown.
bool weaken_random_equipment()
{
    static const int wear_slots[] = {INVENTORY_WEAPON, INVENTORY_BOW,  INVENTORY_BODY, INVENTORY_CLOAK,
                                     INVENTORY_SHIELD, INVENTORY_HEAD, INVENTORY_HANDS, INVENTORY_FEET};
    const int slot = wear_slots[pick_random_below(8)];
    object_instance &object = inventory[slot];
    if (object.kind == 0 || (object.to_h <= 0 && object.to_d <= 0 && object.to_a <= 0)) return false;
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &object, false, 0);
    if (object.name1 != 0 && pick_random_below(100) < 60) {
        show_message_format("しかし%s(%c)は劣化を跳ね返した！", name, get_slot_label(slot));
        return true;
    }
    for (std::int16_t *bonus : {&object.to_h, &object.to_d, &object.to_a}) {
        if (*bonus <= 0) continue;
        (*bonus)--;
        // Judged after the first loss: a bonus of 6 falls to 5 and stops, while 7 falls to 6 and
        // one time in five to 5.
        if (*bonus > 5 && pick_random_below(100) < 20) (*bonus)--;
    }
    show_message_format("%s(%c)が劣化された！", name, get_slot_label(slot));
    request_equipment_changes();
    return true;
}

// Of seven equal chances, three throw the player far off, two bring them near the source, one
// shifts the level and one swaps two statistics. The last two allow a saving throw.
void apply_nexus_to_player(const monster_instance *source, int who)
{
    switch (pick_random_below(7)) {
    case 0: case 1: case 2:
        teleport_player_away(200);
        break;
    case 3: case 4:
        // Without a source the player is thrown about where they stand.
        if (source) teleport_player_near(source->y, source->x);
        else teleport_player_near(player->grid_y, player->grid_x);
        break;
    case 5:
        if (pick_random_below(100) < player->skill_save) {
            show_message("しかし効力を跳ね返した！");
        } else {
            shift_player_level(who);
        }
        break;
    default: {
        if (pick_random_below(100) < player->skill_save) {
            show_message("しかし効力を跳ね返した！");
            break;
        }
        show_message("体がねじれ始めた...");
        const int first = pick_random_below(STAT_COUNT);
        int second = pick_random_below(STAT_COUNT - 1);
        // Drawing from one fewer and stepping over first gives two different statistics with even
        // odds: if first is 2, a roll of 2 becomes 3.
        if (second >= first) second++;
        // Maximum and current move together, so neither statistic ends with a current value above
        // its maximum.
        std::swap(player->stat_maximum[first], player->stat_maximum[second]);
        std::swap(player->stat_current[first], player->stat_current[second]);
        player->pending_update |= UPDATE_BONUSES;
        break;
    }
    }
}
