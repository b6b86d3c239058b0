// Item spells: enchanting with its failure rules, identifying and reporting with the
// squelch rules and the journal, recharging with its backfires, brands and blights.
// The failure table is in magic/item_spells_tables.cpp.
#include "magic/item_spells.h"

#include <algorithm>
#include <cstdint>

#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "magic/projection.h"
#include "magic/player_effects.h"
#include "magic/spell_wrappers.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_flags.h"
#include "objects/object_info.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/notes_journal.h"
#include "records/option_table.h"

namespace {

constexpr int NAME_SIZE = 160;
constexpr int MESSAGE_SIZE = 256;

// Ego items the spells make.
constexpr int WEAPON_BRAND_EGO = 41;       // its extra powers pick the element
constexpr int WEAPON_BRAND_POWER_CLASS = 8;
constexpr int BLIGHTED_WEAPON_EGO = 143;
constexpr int BLASTED_ARMOUR_EGO = 144;

// Brands of ammunition: ego items.
constexpr int BRAND_VENOM = 97;
// The ammunition brands are ego numbers well above WEAPON_BRAND_COUNT, while those of the wielded
// weapon are small bit positions. set_object_brand and brand_word rely on the two ranges staying
// apart.
constexpr int BRAND_FLAME = 99;
constexpr int BRAND_FROST = 100;
// Brands of the wielded weapon: extra-power bits of the branding ego.
constexpr int BRAND_FIRE = 2;
constexpr int BRAND_COLD = 3;
constexpr int BRAND_POISON = 4;
constexpr int WEAPON_BRAND_COUNT = 5;   // acid, lightning, fire, cold, poison

constexpr int CURSE_BREAK_CHANCE = 25;     // in 100, after a rise to 0 or more
constexpr int ARTIFACT_RISE_CHANCE = 50;   // in 100, on top of the table
constexpr int ARTIFACT_ESCAPE_CHANCE = 50; // in 100, from a blight

// Recharging and the bolt brand use the narrower mode below, which leaves out worn equipment.
constexpr int MODE_EVERYWHERE = SELECT_EQUIPMENT | SELECT_PACK | SELECT_FLOOR;
constexpr int MODE_CARRIED_OR_FLOOR = SELECT_PACK | SELECT_FLOOR;

void flush_after_failure()
{
    if (option_is_on(OPT_flush_failure)) discard_pending_keys();
}

// The buffer must hold NAME_SIZE characters, since that size is assumed here and not passed in.
void name_object(char *name, const object_instance *object, bool with_count, int mode)
{
    format_object_name(name, NAME_SIZE, object, with_count, mode);
}

// Asks for an object the test accepts (or, with a test of null, of the class).
object_instance *choose_object(int *slot, bool (*test)(const object_instance *), int tval, const char *prompt,
                               const char *failure, int mode)
{
    // Both fields are set on each call, so a filter left by an earlier selection can't carry over
    // into this one.
    item_tester.tval = static_cast<byte>(tval);
    item_tester.test = test;
    // Null means that nothing was chosen; the callers turn it into a 0 result before touching
    // anything.
    if (!select_item(slot, prompt, failure, mode)) return nullptr;
    return get_selected_object(*slot);
}

bool tval_between(const object_instance *object, int low, int high)
{
    return object->tval >= low && object->tval <= high;
}

// --- enchanting ---

int failure_for_bonus(int bonus)
{
    // The result is in 1000. A negative bonus has no failure chance, and one at or past the
    // table's end has 1000, which bars any further rise.
    if (bonus < 0) return 0;
    if (bonus >= ENCHANT_FAILURE_STEPS) return 1000;
    return enchant_failure_table[bonus];
}

bool is_permanently_cursed(const object_instance *object)
{
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    return (f3 & TR3_PERMA_CURSE) != 0;
}

// One try at one bonus; true when it rose.
bool raise_bonus(object_instance *object, std::int16_t *bonus)
{
    // The roll is 1 to 1000 and fails when it is not above the table's figure, so 0 never fails
    // and 1000 always does. The same number is thus the exact chance in 1000.
    if (failure_for_bonus(*bonus) >= pick_random_below(1000) + 1) return false;
    if (object->name1 && pick_random_below(100) >= ARTIFACT_RISE_CHANCE) return false;
    (*bonus)++;
    // Tested after the rise, so a bonus going from -1 to 0 may break the curse but one going from
    // -3 to -2 can't. A permanent curse is excluded whatever the bonus.
    if ((object->ident & IDENT_CURSED) && !is_permanently_cursed(object) && *bonus >= 0 &&
        pick_random_below(100) < CURSE_BREAK_CHANCE) {
        show_message("かけられていた呪いが打ち破られた！");
        lift_object_curse(object);
    }
    return true;
}

// --- recharging ---

void backfire_on_rods(int slot, object_instance *rods)
{
    const bool stack = rods->number > 1;
    // A single rod is only drained. A stack of three has a 35 in 100 chance to lose one; failing
    // that, a stack whose timeout is at least 95 percent of its pval still loses one half the
    // time.
    const bool destroyed = stack && (rods->number * 5 + 20 >= pick_random_below(100) + 1 ||
                                     (rods->pval * 95 / 100 <= rods->timeout && pick_random_below(2) == 0));
    if (!destroyed) {
        show_message(stack ? "全てのロッドの魔力が完全に失われた！" : "魔力が逆噴射して、ロッドの魔力が完全に失われた！");
        // Puts the timeout at the full pval, so the rods are left with the longest wait.
        rods->timeout = rods->pval;
        return;
    }
    show_message("激しい閃光が発生した。");
    // Called while the stack's number still counts the rod about to be lost, so this order must be
    // kept.
    shrink_stack_charges(rods, 1);
    use_up_selected_item(slot, 1);
}

void recharge_rods(int slot, object_instance *rods, int power, bool no_backfire)
{
    const object_entry *kind = lookup_object_kind(rods->kind);
    const int level = kind ? kind->level : 0;
    // Backfires one time in this number. Power 60 on a level 20 rod gives 40 / 5 = 8. Power 15 on
    // a level 10 rod gives 1, and a pick below 1 is 0, so that one backfires each time. The floor
    // of 1 also keeps the pick's range from being zero.
    const int chance = std::max(std::max(power - level, 0) / 5, 1);
    if (!no_backfire && pick_random_below(static_cast<std::uint32_t>(chance)) == 0) {
        backfire_on_rods(slot, rods);
        return;
    }
    // Takes one, two or three times the power off the timeout: 15, 30 or 45 at power 15, stopping
    // at 0.
    const int recharge = power * (pick_random_below(3) + 1);
    rods->timeout = static_cast<std::int16_t>(std::max(rods->timeout - recharge, 0));
}

void backfire_on_charged_devices(int slot, object_instance *devices)
{
    const int count = devices->number;
    // A lone device is lost outright. For a stack this is the milder outcome, with one device
    // lost: four of them give 40, so it comes up 60 times in 100, and larger stacks get it less
    // often.
    if (count == 1 || count * 5 + 20 < pick_random_below(100) + 1) {
        show_message("激しい閃光が発生した。");
        devices->pval = 0;
        use_up_selected_item(slot, 1);
        return;
    }
    // Counts down from the whole stack, stopping at n with chance 1 in n, which makes every loss
    // from one to all equally likely. For three devices: 1/3 to lose three, then 2/3 x 1/2 = 1/3
    // for two, and 1/3 for one.
    int lost = count;
    while (lost > 1 && pick_random_below(static_cast<std::uint32_t>(lost)) != 0) lost--;
    // Any devices that survive the backfire are left without charges, as in the milder case above.
    devices->pval = 0;
    // The plural flash is for several devices lost, however many are left.
    show_message(lost >= 2 ? "いくつもの激しい閃光が発生した。" : "激しい閃光が発生した。");
    use_up_selected_item(slot, lost);
}

void recharge_charged_devices(int slot, object_instance *devices, int power, bool no_backfire)
{
    const object_entry *kind = lookup_object_kind(devices->kind);
    const int level = kind ? kind->level : 0;
    // pval holds the charges of the whole stack, so it is shared out here; the test on number
    // avoids a division by zero.
    const int per_device = devices->number > 0 ? devices->pval / devices->number : devices->pval;
    // Higher level and more charges per device raise the risk. Power 60 on a level 20 wand with 4
    // charges gives (160 - 20 - 40) / 15 = 6, a backfire one time in six.
    const int chance = (power + 100 - level - per_device * 10) / 15;
    // A chance of 1 or less goes straight to the backfire. Testing it first also keeps zero and
    // negative values from being converted to unsigned for the pick.
    if (no_backfire || (chance > 1 && pick_random_below(static_cast<std::uint32_t>(chance)) != 0)) {
        add_charges(devices, level, power);
        return;
    }
    backfire_on_charged_devices(slot, devices);
}

// --- brands and blights ---

const char *brand_word(int brand)
{
    // Weapon bits and ammunition egos can share one switch because their numbers do not overlap.
    // Other brands, acid and lightning among them, get the general word.
    switch (brand) {
    case BRAND_FIRE:
    case BRAND_FLAME: return "炎の";
    case BRAND_COLD:
    case BRAND_FROST: return "冷気の";
    case BRAND_POISON:
    case BRAND_VENOM: return "病んだ";
    default: return "魔法の";
    }
}

// The dark aura on the worn object of the slot; what_word names it in the message of an
// artifact that shakes it off. false for an empty slot.
bool blight_worn_object(int slot, const char *what_word, int ego)
{
    object_instance *worn = &inventory[slot];
    if (!worn->kind) return false;
    char name[NAME_SIZE];
    // Named before anything is altered, so both messages show the object as it was.
    name_object(name, worn, false, 3);
    // An artifact shakes the aura off half the time and stays unchanged. The result is still true,
    // because it tells whether something was worn and not whether it was ruined.
    if (worn->name1 && pick_random_below(100) < ARTIFACT_ESCAPE_CHANCE) {
        show_message_format("%sが%sを包み込もうとしたが、%sはそれを跳ね返した！", "恐怖の暗黒オーラ", what_word, name);
        return true;
    }
    show_message_format("恐怖の暗黒オーラがあなたの%sを包み込んだ！", name);
    worn->name1 = 0;
    worn->name2 = static_cast<byte>(ego);
    // An artifact kept its making depth here; as an ego item these would read as powers.
    worn->extra_power_class = 0;
    // Clearing name1 above ends its being an artifact, and the ego number then takes over.
    worn->extra_power_bits = 0;
    // Two picks of 0 to 4 plus 2, negated: -2 to -10, with the middle values likeliest. A weapon
    // gets a second, separate roll for damage.
    const std::int16_t ruin = static_cast<std::int16_t>(-(pick_random_below(5) + pick_random_below(5) + 2));
    if (ego == BLASTED_ARMOUR_EGO) {
        worn->to_a = ruin;
        worn->to_h = 0;
        worn->to_d = 0;
    } else {
        worn->to_h = ruin;
        worn->to_d = static_cast<std::int16_t>(-(pick_random_below(5) + pick_random_below(5) + 2));
        worn->to_a = 0;
    }
    worn->ac = 0;
    worn->damage_dice = 0;
    worn->damage_sides = 0;
    // Together with the ego number set above, these marks make set_object_brand refuse the object
    // from now on.
    worn->ident |= IDENT_CURSED | IDENT_BROKEN;
    player->pending_update |= UPDATE_BONUSES | UPDATE_MAX_MANA;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
    return true;
}

// The journal's note of an artifact the first time it is identified.
void note_found_artifact(object_instance *object)
{
    // For an artifact, extra_power_class holds its making depth until the note is written. Zero
    // means there is nothing to note, and clearing it at the end keeps a second identification
    // from writing the note again.
    if (!option_is_on(OPT_adult_take_notes) || !object->name1 || !object->extra_power_class) return;
    char name[NAME_SIZE];
    name_object(name, object, true, 0);
    char note[MESSAGE_SIZE];
    format_bounded(note, sizeof note, "%sを見つけた。", name);
    write_note_entry(note, object->extra_power_class);
    object->extra_power_class = 0;
}

}  // namespace

// --- item filters ---

bool is_known_melee_weapon(const object_instance *o)
{
    // Takes in every class numbered from TVAL_HAFTED to TVAL_SWORD, so it depends on the order of
    // those constants.
    return tval_between(o, TVAL_HAFTED, TVAL_SWORD) && test_object_known(o);
}
bool is_weapon_or_ammo(const object_instance *o) { return is_weapon_tval(o->tval); }
bool is_known_weapon_or_ammo(const object_instance *o) { return is_weapon_or_ammo(o) && test_object_known(o); }
bool is_armour(const object_instance *o) { return is_body_wear_tval(o->tval); }
bool is_known_armour(const object_instance *o) { return is_armour(o) && test_object_known(o); }
bool is_unidentified_object(const object_instance *o) { return !test_object_known(o); }
// Full knowledge is a mark of its own, so an object already identified in the ordinary way still
// passes.
bool is_not_fully_known(const object_instance *o) { return !(o->ident & IDENT_FULLY_KNOWN); }
bool is_rechargeable(const object_instance *o) { return is_device_tval(o->tval); }
bool is_ammo(const object_instance *o) { return is_ammunition_tval(o->tval); }
bool is_known_ammo(const object_instance *o) { return is_ammo(o) && test_object_known(o); }

// --- enchanting ---

bool enchant_object(object_instance *object, int tries, int which)
{
    if (!object || !object->kind) return false;
    // Each try gets through with chance 100 in this number: five swords give 500, one try in five.
    // Forty arrows give 4000 / 20 = 200, one in two, and up to twenty arrows never lose a try this
    // way.
    int stack = object->number * 100;
    // A big bundle of ammunition takes the magic about as well as a few pieces.
    if (is_ammunition_tval(object->tval)) stack /= 20;
    bool rose = false;
    for (int i = 0; i < tries; i++) {
        // A try lost to the stack's size is lost for all the chosen bonuses at once. One that gets
        // through rolls for each bonus separately, so one may rise while another fails.
        if (stack > 100 && pick_random_below(static_cast<std::uint32_t>(stack)) >= 100) continue;
        if ((which & ENCHANT_TO_HIT) && raise_bonus(object, &object->to_h)) rose = true;
        if ((which & ENCHANT_TO_DAM) && raise_bonus(object, &object->to_d)) rose = true;
        if ((which & ENCHANT_ARMOUR) && raise_bonus(object, &object->to_a)) rose = true;
    }
    if (!rose) return false;
    // Reached only when a bonus rose; a fruitless attempt queues no recalculation or redraw.
    player->pending_update |= UPDATE_BONUSES;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER;
    return true;
}

// A non-zero armour_tries switches the filter to armour. A count of zero simply runs no tries, so
// the three calls below can be made without further tests.
int enchant_item_prompt(int to_hit_tries, int to_dam_tries, int armour_tries)
{
    int slot = 0;
    object_instance *object =
        choose_object(&slot, armour_tries ? is_armour : is_weapon_or_ammo, 0, "どのアイテムを強化しますか? ",
                      "強化できるアイテムがない。", MODE_EVERYWHERE);
    if (!object) return 0;
    char name[NAME_SIZE];
    name_object(name, object, false, 0);
    show_message_format("%sが明るく輝いた！", name);
    bool rose = enchant_object(object, to_hit_tries, ENCHANT_TO_HIT);
    if (enchant_object(object, to_dam_tries, ENCHANT_TO_DAM)) rose = true;
    if (enchant_object(object, armour_tries, ENCHANT_ARMOUR)) rose = true;
    // Failing still returns 1, since an object was chosen and the spell was used on it; 0 is kept
    // for a cancelled prompt.
    if (!rose) {
        flush_after_failure();
        show_message("強化に失敗した。");
    }
    return 1;
}

// --- identifying ---

int identify_item_prompt()
{
    int slot = 0;
    object_instance *object = choose_object(&slot, is_unidentified_object, 0, "どのアイテムを鑑定しますか? ",
                                            "鑑定できるアイテムがない。", MODE_EVERYWHERE);
    if (!object) return 0;
    // The argument is worked out first, so the object is identified, reported and noted before it
    // can be destroyed.
    destroy_if_squelched(identify_and_report(slot, object), slot, object);
    return 1;
}

int fully_identify_item_prompt()
{
    int slot = 0;
    object_instance *object = choose_object(&slot, is_not_fully_known, 0, "完全に*鑑定*したいアイテム?",
                                            "鑑定すべきアイテムがない。", MODE_EVERYWHERE);
    if (!object) return 0;
    // The verdict is kept instead of acted on at once, because the full-knowledge mark must go on
    // the object while the slot still refers to it.
    const int squelch = identify_and_report(slot, object);
    object->ident |= IDENT_FULLY_KNOWN;
    // Serving the pending work may merge and re-sort the pack, after which the slot names
    // another object: the squelched one goes first, the screen shows a copy.
    if (squelch == SQUELCH_DESTROY_IT) {
        destroy_if_squelched(squelch, slot, object);
        process_all_pending_flags();
        return 1;
    }
    const object_instance known = *object;
    process_all_pending_flags();
    show_object_info_screen(&known);
    return 1;
}

// Marks the object known first, because the quality test, the name and the journal note that
// follow are meant to see the identified object. A negative slot means the floor. The verdict is
// only returned: destroying the object is left to the caller, who must not use it afterwards if it
// went.
int identify_and_report(int slot, object_instance *object)
{
    if (!object || !object->kind) return SQUELCH_KEEP;
    mark_kind_aware(object);
    mark_object_known(object);
    stamp_autoinscription(object);
    const bool worn = slot >= INVENTORY_FIRST_EQUIPMENT;
    // Worn objects are kept without being tested, so identifying can't strip the player's
    // equipment.
    const int squelch = worn ? SQUELCH_KEEP : test_squelch_by_quality(object, 0, true);

    player->pending_update |= UPDATE_BONUSES;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER;

    char name[NAME_SIZE];
    name_object(name, object, true, 3);
    if (worn) {
        show_message_format("%^s: %s(%c).", get_slot_phrase(slot), name, get_slot_label(slot));
    } else if (slot < 0) {
        show_message_format("床上: %s。%s", name, describe_squelch_result(squelch));
    } else {
        show_message_format("ザック中: %s(%c)。%s", name, get_slot_label(slot), describe_squelch_result(squelch));
    }
    note_found_artifact(object);
    return squelch;
}

void identify_all_reporting()
{
    // Worn objects always get the keep verdict, so no slot empties during this pass and a plain
    // loop is enough.
    for (int slot = INVENTORY_FIRST_EQUIPMENT; slot < INVENTORY_SLOTS; slot++) {
        object_instance *worn = &inventory[slot];
        if (worn->kind && !test_object_known(worn)) identify_and_report(slot, worn);
    }
    // A squelched object leaves its slot to the next one, which is examined in its turn.
    for (int slot = 0; slot <= INVENTORY_OVERFLOW_SLOT;) {
        // The overflow slot is included. The slot number moves on only when nothing was destroyed
        // there.
        object_instance *carried = &inventory[slot];
        if (carried->kind && !test_object_known(carried)) {
            const int squelch = identify_and_report(slot, carried);
            if (destroy_if_squelched(squelch, slot, carried)) continue;
        }
        slot++;
    }
}

bool identify_around_and_pack(int radius)
{
    // Targets the player's own grid so that the ball, cast in direction 5 for the current target,
    // bursts around the player. This replaces any target chosen before. The ball reaches the
    // surroundings, and the call after it handles what is carried and worn.
    set_grid_target(player->grid_y, player->grid_x);
    cast_ball(DAMAGE_IDENTIFY, 5, 0, radius);
    identify_all_reporting();
    return true;
}

// --- recharging ---

int recharge_item_prompt(int power, bool no_backfire)
{
    int slot = 0;
    object_instance *device = choose_object(&slot, is_rechargeable, 0, "どのアイテムに魔力を充填しますか? ",
                                            "魔力を充填すべきアイテムがない。", MODE_CARRIED_OR_FLOOR);
    if (!device) return 0;
    // Rods recover through a timeout while the other devices hold charges in pval, hence the
    // separate routines.
    if (device->tval == TVAL_ROD) {
        recharge_rods(slot, device, power, no_backfire);
    } else {
        recharge_charged_devices(slot, device, power, no_backfire);
    }
    // Queued after a backfire as well as a success, since either may change what the pack holds.
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK;
    return 1;
}

void add_charges(object_instance *device, int kind_level, int power)
{
    if (!device || !device->kind) return;
    // Power 60 on a level 10 kind gives 60 / 12 + 1 = 6, so 2 to 7 charges. Once the level plus 2
    // exceeds the power, the pick is always 0 and exactly 2 are added, before any stack bonus.
    int added = pick_random_below(static_cast<std::uint32_t>(power / (kind_level + 2) + 1)) + 2;
    // A stack gains a little more, but never more than one device could hold at once.
    if (device->tval == TVAL_WAND) {
        // Each device beyond the first adds a d2, so three wands gain 2 to 4 more, with the total
        // capped at 12 for wands and 18 for staves.
        added = std::clamp(added + roll_dice(device->number - 1, 2), 1, 12);
    } else if (device->tval == TVAL_STAFF) {
        added = std::clamp(added + roll_dice(device->number - 1, 2), 1, 18);
    }
    device->pval = static_cast<std::int16_t>(std::min(device->pval + added, static_cast<int>(INT16_MAX)));
    // The charge count is no longer certain, so the object goes back to unidentified unless it is
    // fully known.
    if (!(device->ident & IDENT_FULLY_KNOWN)) device->ident &= ~IDENT_KNOWN;
    device->ident &= ~IDENT_KNOWN_EMPTY;
}

// --- brands ---

int set_object_brand(object_instance *object, int brand, bool enchant_too)
{
    // Artifacts, ego items and broken or cursed objects are refused, and so is an empty slot,
    // which is how an empty hand ends up here from brand_wielded_weapon.
    if (!object || !object->kind || object->name1 || object->name2 || (object->ident & (IDENT_BROKEN | IDENT_CURSED))) {
        flush_after_failure();
        show_message("強化に失敗した。");
        return 0;
    }
    // Small brand numbers on something wielded as a weapon are turned into a bit of the branding
    // ego: fire, 2, becomes 1 << 2 = 4. Anything else is stored directly as an ego number, which
    // has to fit in a byte.
    if (get_equipment_slot_for_object(object) == INVENTORY_WEAPON && brand >= 0 && brand < WEAPON_BRAND_COUNT) {
        object->name2 = WEAPON_BRAND_EGO;
        object->extra_power_class = WEAPON_BRAND_POWER_CLASS;
        object->extra_power_bits = 1u << brand;
    } else {
        object->name2 = static_cast<byte>(brand);
    }
    char name[NAME_SIZE];
    name_object(name, object, false, 0);
    show_message_format("%sが%sオーラに包まれた！", name, brand_word(brand));
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
    // Four to six tries, each at both hitting and damage. Refused objects have already returned,
    // so they get no enchantment either.
    if (enchant_too) enchant_object(object, pick_random_below(3) + 4, ENCHANT_TO_HIT | ENCHANT_TO_DAM);
    mark_kind_aware(object);
    mark_object_known(object);
    return 1;
}

void brand_wielded_weapon(bool enchant_too)
{
    // The pick is 0 to 2 and only 0 means fire, so cold comes up two times in three.
    const int brand = pick_random_below(3) ? BRAND_COLD : BRAND_FIRE;
    set_object_brand(&inventory[INVENTORY_WEAPON], brand, enchant_too);
}

int brand_chosen_ammo(bool enchant_too)
{
    int slot = 0;
    object_instance *ammo = choose_object(&slot, is_ammo, 0, "どの矢玉を強化しますか? ", "強化できる矢玉がない。",
                                          MODE_EVERYWHERE);
    if (!ammo) return 0;
    static const int brands[3] = {BRAND_FLAME, BRAND_VENOM, BRAND_FROST};
    // The result is ignored: once ammunition is chosen the spell counts as used, even if the brand
    // was refused.
    set_object_brand(ammo, brands[pick_random_below(3)], enchant_too);
    return 1;
}

int set_fire_brand_on_chosen_bolts(bool enchant_too)
{
    int slot = 0;
    // With no test function the class alone filters, so only bolts are offered.
    object_instance *bolts = choose_object(&slot, nullptr, TVAL_BOLT, "どのクロスボウの矢を強化しますか? ",
                                           "強化できるクロスボウの矢がない。", MODE_CARRIED_OR_FLOOR);
    if (!bolts) return 0;
    set_object_brand(bolts, BRAND_FLAME, enchant_too);
    return 1;
}

// --- blights ---

bool blight_body_armour() { return blight_worn_object(INVENTORY_BODY, "防具", BLASTED_ARMOUR_EGO); }

// Any ego other than the armour one takes the weapon branch, which ruins hitting and damage and
// sets the armour bonus to zero.
bool blight_wielded_weapon() { return blight_worn_object(INVENTORY_WEAPON, "武器", BLIGHTED_WEAPON_EGO); }
