// Using objects: the dispatcher by class, the device roll, and eating, drinking,
// reading and using a staff by the tables of objects/use_effect_*_tables.cpp. Wands and
// rods are objects/use_effects_devices.cpp.
#include "objects/use_effects.h"

#include <algorithm>

#include "core/key_reader.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "objects/activation.h"
#include "objects/use_effect_steps.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "records/option_table.h"

namespace {

constexpr int DEVICE_LEVEL_LIMIT = 50;   // deeper devices are no harder to use
constexpr int DEVICE_LEAST_CHANCE = 3;

// Runs the class table's row for the object's sub-kind, not aimed.
effect_outcome run_sval_row(const effect_step *table, const object_instance *object)
{
    return run_effect_row(find_effect_row(table, object->sval), 0, nullptr);
}

}  // namespace

int get_device_level(const object_instance *object)
{
    if (object->name1) {
        if (const artifact_entry *artifact = lookup_artifact(object->name1)) return artifact->level;
    }
    const object_entry *kind = lookup_object_kind(object->kind);
    return kind ? kind->level : 0;
}

bool pass_device_roll(int level)
{
    int chance = player->skill_device;
    if (player->timed_effects[TIMED_CONFUSED]) chance /= 2;
    chance -= std::min(level, DEVICE_LEVEL_LIMIT);
    // However hard the device, there is always a small chance of a fair try.
    if (chance < DEVICE_LEAST_CHANCE &&
        pick_random_below(static_cast<std::uint32_t>(DEVICE_LEAST_CHANCE + 1 - chance)) == 0)
        chance = DEVICE_LEAST_CHANCE;
    if (chance < DEVICE_LEAST_CHANCE) return false;
    return pick_random_below(static_cast<std::uint32_t>(chance)) + 1 >= DEVICE_LEAST_CHANCE;
}

void flush_after_failed_use()
{
    if (option_is_on(OPT_flush_failure)) discard_pending_keys();
}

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
