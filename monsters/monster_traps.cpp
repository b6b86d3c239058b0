// The player's monster traps. Not built yet: monsters walk over them unharmed.
#include "monsters/monster_traps.h"

// Not yet: the trap does nothing.
void trigger_player_trap(int, int, int) {}
