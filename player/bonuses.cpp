// The character's derived values.
#include "player/bonuses.h"

// Not yet: nothing is computed, so nothing changes and nothing is announced.
void recompute_bonuses() {}
// Not yet: the light radius keeps its value.
void recompute_light_radius() {}
// Not yet: the maximum hit points keep their value.
void recompute_max_hp() {}
// Not yet: the maximum mana keeps its value.
void recompute_max_mana() {}
// Not yet: no spell is made learnable, forgotten or remembered.
void recompute_spells() {}
