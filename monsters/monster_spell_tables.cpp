// The spell rows of every monster spell number (mana, damage multiplier and divisor,
// variance) and the element each breath bit breathes.
#include "monsters/monster_spells.h"

// Rows 96..223, eight to a line; named spells only, the others stay zero.
const monster_spell_row monster_spell_rows[MONSTER_SPELL_COUNT] = {
    // RF4 96..127: shriek, lash, boulder, shot, arrow, bolt, missile, poisoned missile
    {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 3, 1, 4}, {0, 4, 1, 4}, {0, 4, 1, 4}, {0, 4, 1, 4}, {0, 3, 1, 4}, {0, 3, 1, 6},
    // breaths cost nothing and take their damage from the hit points
    {}, {}, {}, {}, {}, {}, {}, {},
    {}, {}, {}, {}, {}, {}, {}, {},
    {}, {}, {}, {}, {}, {}, {}, {},
    // RF5 128..159: balls
    {4, 4, 1, 6}, {4, 4, 1, 6}, {4, 4, 1, 6}, {4, 4, 1, 6}, {4, 3, 1, 6}, {5, 3, 1, 6}, {5, 3, 1, 6}, {6, 3, 1, 6},
    {4, 2, 1, 6}, {4, 3, 1, 6}, {0, 0, 0, 0}, {5, 3, 1, 4}, {6, 3, 1, 6}, {7, 3, 1, 4}, {7, 3, 1, 8}, {7, 3, 1, 6},
    // bolts
    {4, 4, 1, 6}, {4, 4, 1, 6}, {4, 4, 1, 6}, {4, 4, 1, 6}, {4, 3, 1, 6}, {5, 3, 1, 6}, {5, 3, 1, 6}, {5, 3, 1, 6},
    // nether and mana bolts, beams, the holy orb
    {5, 3, 1, 6}, {5, 2, 1, 6}, {0, 0, 0, 0}, {6, 3, 1, 6}, {6, 4, 1, 6}, {6, 3, 1, 6}, {0, 0, 0, 0}, {5, 5, 2, 8},
    // RF6 160..191: haste, add mana, heal, cure, blink, teleport, -, teleport self to
    {6, 0, 0, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}, {3, 0, 0, 0}, {3, 0, 0, 0}, {8, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 0},
    // teleport to, away, level, -, darkness, traps, forget, drain mana
    {4, 0, 0, 0}, {8, 0, 0, 0}, {8, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {6, 0, 0, 0}, {2, 0, 0, 0},
    // -, -, mind blast, brain smash, wound, -, -, -
    {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 3, 2, 6}, {4, 5, 2, 6}, {4, 5, 2, 6}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    // -, hunger, -, scare, blind, confuse, slow, hold
    {0, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}, {5, 0, 0, 0}, {6, 0, 0, 0},
    // RF7 192..223: the summons
    {12, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0, 0, 0}, {15, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {10, 0, 0, 0}, {12, 0, 0, 0}, {14, 0, 0, 0}, {15, 0, 0, 0}, {15, 0, 0, 0}, {0, 0, 0, 0}, {15, 0, 0, 0}, {5, 0, 0, 0},
    {0, 0, 0, 0}, {15, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {14, 0, 0, 0}, {20, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {14, 0, 0, 0}, {20, 0, 0, 0}, {0, 0, 0, 0}, {15, 0, 0, 0}, {20, 0, 0, 0}, {12, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0},
};

const byte breath_damage_types[RF4_BIT_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0,
    16, 17, 18, 19, 20, 9, 22, 23,    // acid, lightning, fire, cold, poison, plasma, light, dark
    25, 26, 27, 13, 12, 0, 14, 28,    // confusion, sound, shards, inertia, gravity, -, force, nexus
    29, 30, 31, 15, 4, 0, 0, 0,       // nether, chaos, disenchantment, time, mana
};
