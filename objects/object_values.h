// What an object is worth in gold: the value of its kind as the player knows it, the
// value of what it really is, and the value the player may reckon with from what is
// known of it. Stores price by the last; the pack orders equal kinds by it.
#pragma once

#include <cstdint>

#include "objects/object_record.h"

// The kind's cost once the kind is aware; before that a guess by class (rings and
// amulets 45, staffs 70, wands 50, rods 90, scrolls and potions 20, food 5, else 0).
std::int32_t get_base_object_value(const object_instance *object);

// What the object is worth with every power counted: its kind, artifact or ego item,
// its pval abilities, bonuses, extra damage dice and charges. Never negative.
std::int32_t get_real_object_value(const object_instance *object);

// The value the player knows of: the real value of an identified object (nothing when
// it is cursed or broken), else the base value (nothing when it has been sensed as
// cursed or broken); a store discount of 1..99 percent comes off.
std::int32_t compute_object_value(const object_instance *object);
