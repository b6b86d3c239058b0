// Pseudo-identification of carried objects: the two judgements, which objects may be
// sensed, and the periodic sensing with its messages and squelch.
#include "world/object_sensing.h"

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "objects/inventory.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/interrupt.h"

namespace {

constexpr int LANTERN_SVAL = 1;
constexpr int PACK_SKIP_CHANCE = 5;   // a pack object is passed over 4 times in 5
constexpr int NAME_SIZE = 80;

bool is_cursed_or_broken(const object_instance *object) { return (object->ident & (IDENT_CURSED | IDENT_BROKEN)) != 0; }

bool has_good_bonuses(const object_instance *object) { return object->to_a > 0 || object->to_h + object->to_d > 0; }

}  // namespace

int judge_object_strongly(const object_instance *object)
{
    const bool bad = is_cursed_or_broken(object);
    if (object->name1) return bad ? OBJECT_FEELING_TERRIBLE : OBJECT_FEELING_SPECIAL;
    if (object->name2) return bad ? OBJECT_FEELING_WORTHLESS : OBJECT_FEELING_EXCELLENT;
    if (object->ident & IDENT_CURSED) return OBJECT_FEELING_CURSED;
    if (object->ident & IDENT_BROKEN) return OBJECT_FEELING_BROKEN;
    if (has_good_bonuses(object)) return OBJECT_FEELING_GOOD_STRONG;
    return OBJECT_FEELING_AVERAGE;
}

int judge_object_weakly(const object_instance *object)
{
    if (object->ident & IDENT_CURSED) return OBJECT_FEELING_CURSED;
    if (object->ident & IDENT_BROKEN) return OBJECT_FEELING_BROKEN;
    if (object->name1 || object->name2 || has_good_bonuses(object)) return OBJECT_FEELING_GOOD_WEAK;
    return 0;
}

bool is_object_sensable(const object_instance *object)
{
    const int tval = object->tval;
    if (tval >= TVAL_SHOT && tval <= TVAL_SWORD) return true;
    if (tval >= TVAL_BOOTS && tval <= TVAL_DRAGON_ARMOR) return true;
    if (tval == TVAL_DRAGON_SHIELD) return true;
    return tval == TVAL_LIGHT && object->sval == LANTERN_SVAL;
}
