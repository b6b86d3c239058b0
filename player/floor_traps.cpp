// Floor traps sprung by the player. Not yet: every trap is harmless.
#include "player/floor_traps.h"

void trigger_trap_at(int y, int x)
{
    (void)y;
    (void)x;
}
