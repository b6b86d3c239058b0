// Which monsters the player perceives.
#include "monsters/monster_visibility.h"

// Not yet: no monster's visibility or distance is recomputed.
void refresh_all_monsters(bool) {}
