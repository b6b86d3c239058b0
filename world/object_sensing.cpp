// Pseudo-identification of carried objects: the two judgements, which objects may be
// sensed, and the periodic sensing with its messages and squelch.
#include "world/object_sensing.h"

#include <cstdint>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "objects/inventory.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "player/timed_effects.h"
#include "world/interrupt.h"

namespace {

// Gives the character feelings about carried gear in one pass over the slots.
// sense_carried_objects is gated by confusion and by a single roll based on class and level; it
// then filters each slot, judges the object strongly or weakly, reports the feeling and stores it
// on the object. The judging functions only read the object, while IDENT_SENSED keeps a later pass
// from repeating the work. The message comes before the store, and the store before squelching,
// which may destroy the object.
constexpr int LANTERN_SVAL = 1;
constexpr int PACK_SKIP_CHANCE = 5;   // a pack object is passed over 4 times in 5
constexpr int NAME_SIZE = 80;

bool is_cursed_or_broken(const object_instance *object) { return (object->ident & (IDENT_CURSED | IDENT_BROKEN)) != 0; }

// Hit and damage are summed, so +3 and -5 make -2 and do not count as good; to_a above 0 is enough
// by itself.
bool has_good_bonuses(const object_instance *object) { return object->to_a > 0 || object->to_h + object->to_d > 0; }

}  // namespace

int judge_object_strongly(const object_instance *object)
{
    const bool bad = is_cursed_or_broken(object);
    // name1 and name2 are tested before the plain flags, so a cursed artifact comes out as
    // terrible, not merely cursed.
    if (object->name1) return bad ? OBJECT_FEELING_TERRIBLE : OBJECT_FEELING_SPECIAL;
    if (object->name2) return bad ? OBJECT_FEELING_WORTHLESS : OBJECT_FEELING_EXCELLENT;
    if (object->ident & IDENT_CURSED) return OBJECT_FEELING_CURSED;
    if (object->ident & IDENT_BROKEN) return OBJECT_FEELING_BROKEN;
    if (has_good_bonuses(object)) return OBJECT_FEELING_GOOD_STRONG;
    return OBJECT_FEELING_AVERAGE;
}

int judge_object_weakly(const object_instance *object)
{
    // Here the flags come first: a cursed artifact feels only cursed, and the weak sense does not
    // reveal that it has name1.
    if (object->ident & IDENT_CURSED) return OBJECT_FEELING_CURSED;
    if (object->ident & IDENT_BROKEN) return OBJECT_FEELING_BROKEN;
    if (object->name1 || object->name2 || has_good_bonuses(object)) return OBJECT_FEELING_GOOD_WEAK;
    return 0;
}

bool is_object_sensable(const object_instance *object)
{
    const int tval = object->tval;
    // Both ends are included, and the test relies on the numeric order of the TVAL constants.
    if (tval >= TVAL_SHOT && tval <= TVAL_SWORD) return true;
    if (tval >= TVAL_BOOTS && tval <= TVAL_DRAGON_ARMOR) return true;
    if (tval == TVAL_DRAGON_SHIELD) return true;
    return tval == TVAL_LIGHT && object->sval == LANTERN_SVAL;
}

namespace {

// The class's sensing gives a chance of 1 in base / (level + divisor) each call (with
// PSEUDO_ID_IMPROV 1 in base / (level squared + divisor)), reckoned unsigned.
bool sensing_comes_now(const p_class_entry &job)
{
    const std::uint32_t level = static_cast<std::uint32_t>(player->level);
    const std::uint32_t grows = (job.flags & CF_PSEUDO_ID_IMPROV) ? level * level : level;
    // A negative divisor wraps in the cast but still adds correctly: level 20 and -5 give 15.
    std::uint32_t divisor = grows + static_cast<std::uint32_t>(static_cast<std::int32_t>(job.pseudo_id_divisor));
    // A class file whose divisor cancels the level out would divide by zero.
    if (divisor == 0) divisor = 1;
    // With base 9000, divisor 5 and level 20 this is 9000 / 25 = 360; with CF_PSEUDO_ID_IMPROV it
    // is 9000 / 405 = 22, the fraction dropped.
    const std::uint32_t chance = static_cast<std::uint32_t>(job.pseudo_id_base) / divisor;
    return pick_random_below(chance) == 0;
}

bool is_known_on_sight(const object_instance &object)
{
    const object_entry *kind = lookup_object_kind(object.kind);
    return kind && kind->aware && (kind->flags[2] & TR3_EASY_KNOW);
}

void tell_feeling(int slot, const object_instance &object, int feeling, int squelch)
{
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &object, false, 0);
    if (option_is_on(OPT_disturb_minor)) interrupt_player_action(0, 0);
    if (slot < INVENTORY_FIRST_EQUIPMENT) {
        show_message_format("ザックの中の%s(%c)は%sという感じがする...  %s", name, get_slot_label(slot),
                            get_feeling_text(feeling), describe_squelch_result(squelch));
    } else {
        show_message_format("%s%s(%c)は%sという感じがする...", get_slot_phrase(slot), name, get_slot_label(slot),
                            get_feeling_text(feeling));
    }
}

}  // namespace

void sense_carried_objects()
{
    if (player->timed_effects[TIMED_CONFUSED]) return;
    const p_class_entry *job = p_class_info && game_limits && player->class_index < game_limits->p_class_count
                                   ? &p_class_info[player->class_index]
                                   : nullptr;
    // One roll decides for the whole pass, not one per object.
    if (!job || !sensing_comes_now(*job)) return;
    const bool heavy = (job->flags & CF_PSEUDO_ID_HEAVY) != 0;

    for (int slot = 0; slot < INVENTORY_SLOTS; slot++) {
        object_instance &object = inventory[slot];
        if (!object.kind || !is_object_sensable(&object)) continue;
        // The discount field also holds the feeling, so any other nonzero value there rules the
        // object out.
        if (object.discount != 0 && object.discount != OBJECT_FEELING_INDESTRUCTIBLE) continue;
        if ((object.ident & (IDENT_SENSED | IDENT_KNOWN)) || is_known_on_sight(object)) continue;
        // Equipment skips this roll, so worn objects are considered in every pass that gets this
        // far.
        if (slot < INVENTORY_FIRST_EQUIPMENT && pick_random_below(PACK_SKIP_CHANCE) != 0) continue;

        // An object felt to be indestructible is always sensed fully.
        const bool strongly = heavy || object.discount == OBJECT_FEELING_INDESTRUCTIBLE;
        const int feeling = strongly ? judge_object_strongly(&object) : judge_object_weakly(&object);
        // Nothing is marked on the object, so a later pass may try it again.
        if (!feeling) continue;

        const int squelch = slot < INVENTORY_FIRST_EQUIPMENT ? test_squelch_by_quality(&object, feeling, false) : 0;
        tell_feeling(slot, object, feeling, squelch);
        // Both marks must be set before the squelch below, because object refers to the slot,
        // which may hold the next object afterwards.
        object.discount = static_cast<byte>(feeling);
        object.ident |= IDENT_SENSED;
        player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
        player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
        // A pack object destroyed lets the next one down into its slot: look there again.
        if (destroy_if_squelched(squelch, slot, &object) && slot < INVENTORY_FIRST_EQUIPMENT) slot--;
    }
}
