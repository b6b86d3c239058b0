// Pseudo-identification: the feelings the character gets of carried weapons and armour
// before they are identified, by strong (heavy) or weak sensing, and the judged quality
// that squelch reads of identified objects.
#pragma once

#include "objects/object_record.h"

// The feeling a strong sense or a judgement gives: special or terrible for artifacts,
// excellent or worthless for ego items, cursed, broken, good or average otherwise.
int judge_object_strongly(const object_instance *object);
// The feeling a weak sense gives: cursed, broken, good, or 0 for nothing felt.
int judge_object_weakly(const object_instance *object);
// Weapons, missiles, armour and lanterns may be sensed.
bool is_object_sensable(const object_instance *object);
// Now and then (by the class's sensing and the character's level) senses the carried
// objects not yet sensed or known, tells the player, and squelches by the feeling.
void sense_carried_objects();
