// Object values. Not yet: no power, bonus or charge is counted; an object is worth what
// its kind costs (a guess by class while the kind is unknown), less a store discount.
#include "objects/object_values.h"

#include <algorithm>

#include "data/data_lookups.h"
#include "objects/object_list.h"

std::int32_t get_base_object_value(const object_instance *object)
{
    const object_entry *kind = lookup_object_kind(object->kind);
    if (!kind) return 0;
    if (kind->aware) return std::max(kind->cost, 0);
    switch (object->tval) {
    case TVAL_AMULET: case TVAL_RING: return 45;
    case TVAL_STAFF: return 70;
    case TVAL_WAND: return 50;
    case TVAL_ROD: return 90;
    case TVAL_SCROLL: case TVAL_POTION: return 20;
    case TVAL_FOOD: return 5;
    default: return 0;
    }
}

std::int32_t get_real_object_value(const object_instance *object)
{
    const object_entry *kind = lookup_object_kind(object->kind);
    return kind ? std::max(kind->cost, 0) : 0;
}

std::int32_t compute_object_value(const object_instance *object)
{
    std::int64_t value;
    if (test_object_known(object)) {
        if (object->ident & (IDENT_CURSED | IDENT_BROKEN)) return 0;
        value = get_real_object_value(object);
    } else {
        value = get_base_object_value(object);
    }
    if (object->discount > 0 && object->discount < OBJECT_FEELING_FIRST) value -= value * object->discount / 100;
    return static_cast<std::int32_t>(value);
}
