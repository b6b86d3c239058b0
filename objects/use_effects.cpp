// Using objects: the dispatcher by class, and eating, drinking, reading and using a
// staff by the tables of objects/use_effect_*_tables.cpp. Wands, rods and the device
// roll are objects/use_effects_devices.cpp.
#include "objects/use_effects.h"

#include "objects/activation.h"
#include "objects/use_effect_steps.h"
#include "player/player_state.h"
#include "player/timed_effects.h"

namespace {

// Runs the class table's row for the object's sub-kind, not aimed.
effect_outcome run_sval_row(const effect_step *table, const object_instance *object)
{
    return run_effect_row(find_effect_row(table, object->sval), 0, nullptr);
}

}  // namespace

bool use_food(object_instance *object, bool *noticed)
{
    const int nourishment = object->pval;
    const effect_outcome outcome = run_sval_row(food_effects, object);
    *noticed = outcome.noticed;
    change_food_counter(player->food + nourishment);
    return true;
}

bool use_potion(object_instance *object, bool *noticed)
{
    *noticed = run_sval_row(potion_effects, object).noticed;
    return true;
}

bool use_scroll(object_instance *object, bool *noticed)
{
    const effect_outcome outcome = run_sval_row(scroll_effects, object);
    *noticed = outcome.noticed;
    return !outcome.cancelled;
}

bool use_staff(object_instance *object, bool *noticed)
{
    const effect_outcome outcome = run_sval_row(staff_effects, object);
    *noticed = outcome.noticed;
    return !outcome.cancelled;
}

bool dispatch_object_use(object_instance *object, bool *noticed)
{
    *noticed = false;
    switch (object->tval) {
    case TVAL_FOOD: return use_food(object, noticed);
    case TVAL_POTION: return use_potion(object, noticed);
    case TVAL_SCROLL: return use_scroll(object, noticed);
    case TVAL_STAFF: return use_staff(object, noticed);
    case TVAL_WAND: return use_wand(object, noticed);
    case TVAL_ROD: return use_rod(object, noticed);
    default: return activate_object(object);
    }
}
