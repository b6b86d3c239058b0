// Effects of projections on monsters.
#include "magic/projection_monsters.h"

// Not yet: no monster is affected.
bool project_on_monster(int, int, int, int, int, std::uint32_t) { return false; }
int get_charisma_power_bonus(int, int) { return 0; }
void reveal_mimic(int, int, bool) {}
