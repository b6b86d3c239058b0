// Monster spells. Not built yet: monsters never cast.
#include "monsters/monster_spells.h"

// Not yet: no spell is ever chosen.
int choose_monster_spell(int, int *, int *) { return 0; }
// Not yet: nothing is cast.
int cast_monster_spell(int, int, int, int) { return 0; }

// Not yet: no cloud is given off.
bool project_monster_aura(int, int, int, int) { return false; }
