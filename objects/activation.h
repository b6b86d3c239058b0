// Activating worn equipment: an artifact by its activation, a dragon armour or dragon
// shield by its dragon type, four kinds of ring; and the times they take to recharge.
// The tables are objects/activation_tables.cpp.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "objects/object_record.h"
#include "objects/use_effect_steps.h"

// Activates the object (the caller has made the device roll). A running recharge only
// fizzles; a direction asked and cancelled leaves the object as it was. Always false.
bool activate_object(object_instance *object);

// --- the tables ---

constexpr int ACTIVATION_COUNT = 55;   // artifact activations 0 .. 54

// One row per activation number, its first step the message naming the artifact.
extern const effect_step artifact_activations[];

// A breath a dragon type may breathe: its word in the message and its damage type.
struct breath_choice {
    const char *word;
    byte damage_type;
};
constexpr int BREATH_CHOICE_LIMIT = 5;
// A dragon type (the armour's ego item): the breaths drawn among (by rand(count), the
// draw indexing choices), the damage per point of the armour's power, the recharge as a
// percentage of the damage (then that again at random), and what resistance the breath
// brings: one counter for r turns (-1 none), or all five elements.
struct dragon_breath_entry {
    byte dragon_type;
    byte choice_count;
    breath_choice choices[BREATH_CHOICE_LIMIT];
    std::int16_t damage_per_power;
    std::int16_t recharge_percent;
    std::int8_t resist_counter;
    bool resists_all;
};
constexpr int DRAGON_TYPE_COUNT = 13;
extern const dragon_breath_entry dragon_breaths[DRAGON_TYPE_COUNT];

// A ring that activates: a ball of its element and a resistance to it.
struct ring_activation_entry {
    byte sval;
    byte damage_type;
    std::int16_t damage;
    byte resist_counter;
};
constexpr int RING_ACTIVATION_COUNT = 4;
extern const ring_activation_entry ring_activations[RING_ACTIVATION_COUNT];
