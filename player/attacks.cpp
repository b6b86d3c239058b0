// The character's attacks. Not yet: every command here does nothing and takes no time.
#include "player/attacks.h"

// Strikes nothing yet; the turn the caller spent stays spent.
void attack_monster_in_melee(int y, int x)
{
    (void)y;
    (void)x;
}

// Does nothing yet: shows nothing and uses no energy.
void fire_missile_command() {}

// Does nothing yet: shows nothing and uses no energy.
void throw_item_command() {}
