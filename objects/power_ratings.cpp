// Power ratings of the monster races. Not yet: the ratings themselves; the table stays
// at 0, which lets every race of a theme onto a themed level.
#include "objects/power_ratings.h"

monster_power_entry monster_power_table[MONSTER_POWER_LEVELS];

// Rates nothing yet.
void build_monster_power_table() {}
