// The projection engine. Only what other units already need is here so far: the
// pictures drawn for bolts, beams and balls.
#pragma once

#include "core/types.h"

constexpr int EFFECT_VISUAL_COUNT = 256;

struct effect_visual_entry {
    byte attr;
    byte ch;
};

// Filled only by preference files; indexed by picture base plus colour in text mode.
extern effect_visual_entry effect_visual_table[EFFECT_VISUAL_COUNT];
