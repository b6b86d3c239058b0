// The character's attacks. Not yet: every command here does nothing and takes no time.
#include "player/attacks.h"

#include "core/random.h"

bool test_hit_chance(int chance, int armour_class, bool visible)
{
    const int k = pick_random_below(100);
    if (k < 10) return k < 5;
    if (!visible) chance /= 2;
    if (chance <= 0) return false;
    return pick_random_below(static_cast<std::uint32_t>(chance)) >= armour_class * 3 / 4;
}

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
