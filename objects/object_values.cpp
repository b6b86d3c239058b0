// Object values: the base value by awareness, the real value by every power, and the
// value as the player knows it. Sums run in 64 bits and are held to the signed 32-bit
// range that prices and gold use.
#include "objects/object_values.h"

#include <algorithm>

#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"

namespace {

// Values are built in layers: compute_object_value picks the real value for a known object and the
// base value for any other, then takes off the store discount. The real value starts from the cost
// of the kind or artifact and adds gold for pval abilities, bonuses, extra dice and charges, while
// several conditions along the way return 0 at once. The helpers work in 64 bits so that
// intermediate sums can't overflow before the final clamp.
constexpr std::int64_t LARGEST_VALUE = INT32_MAX;

// Gold for each point of pval, by ability.
constexpr std::int64_t STAT_POINT_VALUE = 200;
constexpr std::int64_t STEALTH_SEARCH_POINT_VALUE = 100;
constexpr std::int64_t INFRA_TUNNEL_POINT_VALUE = 50;
constexpr std::int64_t BALANCED_DIE_VALUE = 200;
constexpr std::int64_t BLOW_POINT_VALUE = 2000;
constexpr std::int64_t SPEED_POINT_VALUE = 30000;
constexpr std::int64_t AMMO_BONUS_VALUE = 5;
constexpr std::int64_t BONUS_VALUE = 100;

// The guesses for kinds not yet known, by class.
std::int32_t unaware_value(int tval)
{
    switch (tval) {
    case TVAL_AMULET: case TVAL_RING: return 45;
    case TVAL_STAFF: return 70;
    case TVAL_WAND: return 50;
    case TVAL_ROD: return 90;
    case TVAL_SCROLL: case TVAL_POTION: return 20;
    case TVAL_FOOD: return 5;
    default: return 0;
    }
}

std::int64_t pval_ability_value(const object_instance *object)
{
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    const std::int64_t pval = object->pval;
    std::int64_t value = 0;
    // Shifting TR1_STR by the stat index relies on the stat flags being consecutive bits in stat
    // order. With pval 2, each flagged stat adds 400.
    for (int stat = 0; stat < STAT_COUNT; stat++)
        if (f1 & (TR1_STR << stat)) value += pval * STAT_POINT_VALUE;
    if (f1 & TR1_STEALTH) value += pval * STEALTH_SEARCH_POINT_VALUE;
    if (f1 & TR1_SEARCH) value += pval * STEALTH_SEARCH_POINT_VALUE;
    if (f1 & TR1_INFRA) value += pval * INFRA_TUNNEL_POINT_VALUE;
    if (f1 & TR1_TUNNEL) value += pval * INFRA_TUNNEL_POINT_VALUE;
    // This one scales with the number of damage dice, not with pval: three dice add 600.
    if (object->ident & IDENT_PERFECT_BALANCE) value += object->damage_dice * BALANCED_DIE_VALUE;
    if (f1 & TR1_BLOWS) value += pval * BLOW_POINT_VALUE;
    if (f1 & TR1_SPEED) value += pval * SPEED_POINT_VALUE;
    return value;
}

// Damage dice beyond the kind's, on dice of the kind's own size.
std::int64_t extra_dice(const object_instance *object, const object_entry &kind)
{
    // Dice of another size can't be compared with the kind's, so they add nothing. A 4d5 object of
    // a 2d5 kind yields 2 * 5 = 10, worth 50 gold on ammunition or 1000 on a weapon.
    if (object->damage_dice <= kind.damage_dice || object->damage_sides != kind.damage_sides) return 0;
    return static_cast<std::int64_t>(object->damage_dice - kind.damage_dice) * object->damage_sides;
}

std::int32_t held_to_value_range(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, LARGEST_VALUE));
}

}  // namespace

std::int32_t get_base_object_value(const object_instance *object)
{
    const object_entry *kind = lookup_object_kind(object->kind);
    if (!kind) return 0;
    if (kind->aware) return kind->cost;
    return unaware_value(object->tval);
}

std::int32_t get_real_object_value(const object_instance *object)
{
    const object_entry *kind = lookup_object_kind(object->kind);
    if (!kind || kind->cost == 0) return 0;
    std::int64_t value = kind->cost;

    if (object->name1) {
        const artifact_entry *artifact = lookup_artifact(object->name1);
        // An artifact's cost replaces the kind's, whereas an ego item's is added to it below. A
        // zero cost in either entry makes the whole object worthless.
        if (!artifact || artifact->cost == 0) return 0;
        value = artifact->cost;
    } else if (object->name2) {
        const ego_item_entry *ego = lookup_ego_item(object->name2);
        if (!ego || ego->cost == 0) return 0;
        value += ego->cost;
    }

    const int tval = object->tval;
    if (is_wearable_tval(tval)) {   // a worn thing's pval is an ability bonus
        if (object->pval < 0) return 0;
        if (object->pval != 0) value += pval_ability_value(object);
    }

    const std::int64_t to_h = object->to_h, to_d = object->to_d, to_a = object->to_a;
    if (is_ammunition_tval(tval)) {
        // Only the sum is tested, so +5 and -3 still count as +2.
        if (to_h + to_d < 0) return 0;
        value += (to_h + to_d) * AMMO_BONUS_VALUE;
        value += extra_dice(object, *kind) * AMMO_BONUS_VALUE;
    } else if (tval >= TVAL_LAUNCHER && tval <= TVAL_SWORD) {
        if (to_h + to_d < 0) return 0;
        value += (to_h + to_d + to_a) * BONUS_VALUE;
        value += extra_dice(object, *kind) * BONUS_VALUE;
    } else if (is_body_wear_tval(tval)) {
        // Hit and damage count relative to the kind's own figures, so a penalty built into the
        // kind costs nothing. Negative results only lower the sum; the clamp at the end stops it
        // at 0.
        value += (to_h - kind->to_h) * BONUS_VALUE + (to_d - kind->to_d) * BONUS_VALUE + to_a * BONUS_VALUE;
    } else if (is_jewellery_tval(tval)) {
        // Here one negative bonus is enough to make the piece worthless, however good the others
        // are.
        if (to_h < 0 || to_d < 0 || to_a < 0) return 0;
        value += (to_h + to_d + to_a) * BONUS_VALUE;
    } else if (tval == TVAL_STAFF || tval == TVAL_WAND) {
        // A stack emptied in passing has no count; it is worth what one item would be.
        const int number = object->number ? object->number : 1;
        // Each charge per item adds a twentieth of the value so far, and both divisions drop the
        // remainder. Five wands sharing 13 charges count 2 each, so a value of 400 becomes 440.
        value += (object->pval / number) * (value / 20);
    }
    return held_to_value_range(value);
}

std::int32_t compute_object_value(const object_instance *object)
{
    const std::uint32_t spoiled = IDENT_BROKEN | IDENT_CURSED;
    std::int64_t value;
    if (test_object_known(object)) {
        value = (object->ident & spoiled) ? 0 : get_real_object_value(object);
    } else {
        // A curse or breakage lowers the value only once it has been sensed; until then the object
        // keeps its base value.
        value = ((object->ident & IDENT_SENSED) && (object->ident & spoiled)) ? 0 : get_base_object_value(object);
    }
    // Feelings share this byte from 100 up, so they must not be taken as percentages. The amount
    // taken off is rounded down: 20 percent off 99 removes 19 and leaves 80.
    if (object->discount > 0 && object->discount < OBJECT_FEELING_FIRST) value -= value * object->discount / 100;
    return held_to_value_range(value);
}
