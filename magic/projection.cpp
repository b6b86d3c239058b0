// The projection engine. Not built yet: projections, their animation and the lookups
// of the effect pictures; only the picture table exists.
#include "magic/projection.h"

effect_visual_entry effect_visual_table[EFFECT_VISUAL_COUNT];
