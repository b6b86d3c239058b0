// Object kinds and the player's knowledge of them.
#include "objects/object_kinds.h"

#include <cstdint>

#include "core/message_line.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/squelch.h"
#include "world/level_map.h"
#include "world/world_state.h"

namespace {


// Finds object kinds by class and sub-kind, stamps a kind's values onto an object, and records
// what the player has learned. Kind 0 stands for no kind, so searches start at 1 and return 0 on
// failure. Knowledge of one object is kept in its ident bits, while aware and tried are kept in
// the shared kind table and so apply to every object of that kind. With the tables not loaded the
// count is 0 and a search finds nothing.
int kind_count() { return (object_info && game_limits) ? game_limits->object_count : 0; }

}  // namespace

int find_kind_silently(int tval, int sval)
{
    for (int k = 1; k < kind_count(); k++) {
        if (object_info[k].tval == tval && object_info[k].sval == sval) return k;
    }
    return 0;
}

int find_kind_by_tval_sval(int tval, int sval)
{
    const int kind = find_kind_silently(tval, sval);
    if (kind == 0) show_message_format("アイテムがない (%d,%d)", tval, sval);
    return kind;
}

void init_object_from_kind(object_instance *object, int kind)
{
    // Clearing comes first because the ident bits below are only ever added, and because an
    // unknown kind returns with the object blank.
    clear_object_record(object);
    const object_entry *k = lookup_object_kind(kind);
    if (!k) return;
    object->kind = static_cast<std::int16_t>(kind);
    object->tval = k->tval;
    object->sval = k->sval;
    object->pval = k->pval;
    object->number = 1;
    object->weight = k->weight;
    object->to_h = k->to_h;
    object->to_d = k->to_d;
    object->to_a = k->to_a;
    object->ac = k->ac;
    object->damage_dice = k->damage_dice;
    object->damage_sides = k->damage_sides;
    if (k->cost <= 0) object->ident |= IDENT_BROKEN;
    if (k->flags[2] & TR3_LIGHT_CURSE) object->ident |= IDENT_CURSED;
    if (k->flags[2] & TR3_PERFECT_BALANCE) object->ident |= IDENT_PERFECT_BALANCE;
}

void mark_object_known(object_instance *object)
{
    // The discount field doubles as the feeling: values from OBJECT_FEELING_FIRST up are feelings
    // and are reset, while lower ones are real discounts and stay.
    if (object->discount >= OBJECT_FEELING_FIRST) object->discount = 0;
    object->ident &= ~(IDENT_SENSED | IDENT_KNOWN_EMPTY);
    object->ident |= IDENT_KNOWN;
}

void mark_kind_aware(const object_instance *object)
{
    object_entry *kind = lookup_object_kind(object->kind);
    if (!kind) return;
    // Read before aware is set, so the sweep over the whole level runs only the first time the
    // kind becomes known.
    const bool newly_aware = !kind->aware;
    kind->aware = 1;
    // A kind set to squelch squelches only once it is aware: its objects now go to the
    // ends of their piles.
    if (!newly_aware || kind->squelch != SQUELCH_SETTING_MAX || !level_exists) return;
    const int height = get_level_height(), width = get_level_width();
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) move_squelched_to_pile_end(y, x);
}

void mark_kind_tried(const object_instance *object)
{
    if (object_entry *kind = lookup_object_kind(object->kind)) kind->tried = 1;
}
