// Monster spells. Not built yet: monsters never cast. The breath damage is here already,
// since the power ratings of the races read it.
#include "monsters/monster_spells.h"

#include <algorithm>

// Not yet: no spell is ever chosen.
int choose_monster_spell(int, int *, int *) { return 0; }
// Not yet: nothing is cast.
int cast_monster_spell(int, int, int, int) { return 0; }

int compute_breath_damage(int hp, int type, bool powerful)
{
    int divisor = 0;
    int cap = 0;
    switch (type) {
    case 16: case 17: case 18: case 19:   // acid, lightning, fire, cold
        divisor = 3, cap = 1600;
        break;
    case 20:   // poison
        divisor = 3, cap = 800;
        break;
    case 4:   // mana
        divisor = 3, cap = powerful ? 400 : 250;
        break;
    case 9: case 14:   // plasma, force
        divisor = powerful ? 3 : 6, cap = powerful ? 400 : 150;
        break;
    case 15:   // time
        divisor = 3, cap = powerful ? 400 : 150;
        break;
    case 12:   // gravity
        divisor = powerful ? 4 : 8, cap = powerful ? 300 : 150;
        break;
    case 13:   // inertia
        divisor = powerful ? 4 : 8, cap = powerful ? 400 : 150;
        break;
    case 22: case 23: case 25:   // light, dark, confusion
        divisor = 6, cap = 400;
        break;
    case 26:   // sound
        divisor = powerful ? 4 : 9, cap = powerful ? 500 : 150;
        break;
    case 27: case 30: case 31:   // shards, chaos, disenchantment
        divisor = 6, cap = 500;
        break;
    case 28:   // nexus
        divisor = 6, cap = 450;
        break;
    case 29:   // nether
        divisor = 6, cap = 550;
        break;
    default:
        return 0;
    }
    return std::min(std::max(hp, 0) / divisor, cap);
}

// Not yet: no cloud is given off.
bool project_monster_aura(int, int, int, int) { return false; }
