// Stealing and monster traps. Not yet: both commands do nothing and take no time.
#include "player/stealing_and_traps.h"

// Does nothing yet: shows nothing and uses no energy.
void steal_command() {}

// Does nothing yet: shows nothing and uses no energy.
void set_monster_trap_command() {}
