// The global state of the magic subsystem, declared in one place. Each variable is
// defined in the unit that owns it; every other unit reads it through here.
#pragma once

#include "core/types.h"

// --- projection engine (magic/projection.cpp) ---

constexpr int EFFECT_VISUAL_COUNT = 256;

struct effect_visual_entry {
    byte attr;
    byte ch;
};

// The pictures of bolts, beams and balls. Filled only by preference-file "S:" lines;
// indexed by picture base plus colour in text mode, by the damage type in tile mode.
extern effect_visual_entry effect_visual_table[EFFECT_VISUAL_COUNT];

// What the monster pass of the projection in progress has done; zeroed when a monster
// pass starts, kept up by the effects on monsters.
struct projection_counters_record {
    int unseen_deaths;    // monsters killed out of the player's sight, told after the pass
    int monsters_hit;
    int last_hit_y, last_hit_x;
};
extern projection_counters_record projection_counters;
