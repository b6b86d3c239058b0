// The effects of using objects: eating, drinking, reading, using a staff, aiming a wand
// and zapping a rod, chosen by the object's class and sub-kind from the tables of
// objects/use_effect_steps.h, and the device roll every magical device is used with.
// Equipment that activates is objects/activation.h.
#pragma once

#include "objects/object_record.h"

// Each routine sets *noticed when the player could tell what the object did (it starts
// from false) and returns whether the object was spent: food and potions always; a
// scroll or staff unless its prompt was cancelled; a wand when it fired (the caller
// takes the charge); a rod when it was zapped (its recharge time is added here).
bool use_food(object_instance *object, bool *noticed);
bool use_potion(object_instance *object, bool *noticed);
bool use_scroll(object_instance *object, bool *noticed);
bool use_staff(object_instance *object, bool *noticed);
bool use_wand(object_instance *object, bool *noticed);
bool use_rod(object_instance *object, bool *noticed);

// The routine of the object's class; any other class activates (noticed stays false,
// the result is false).
bool dispatch_object_use(object_instance *object, bool *noticed);

// The level a device is used at: its artifact's for an artifact, else its kind's.
int get_device_level(const object_instance *object);
// Whether the character manages to use a device of that level now: the device skill
// (halved while confused) against the level, at most 50.
bool pass_device_roll(int level);
// Pending keys go when "flush_failure" is on, after a use that failed.
void flush_after_failed_use();
