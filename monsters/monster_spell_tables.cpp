// The spell rows of every monster spell number (mana, damage multiplier and divisor,
// variance), their usefulness weights, and the element each breath bit breathes.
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

namespace {

// A row of the weights: base, per point of space, hurt, low mana, escape and range
// need, the defence type; every named spell keeps its weight at any range.
constexpr monster_spell_weight w(int base, int space, int hurt, int mana, int escape, int range, int defence)
{
    return {static_cast<byte>(base),   static_cast<byte>(space),  static_cast<byte>(hurt),
            static_cast<byte>(mana),   static_cast<byte>(escape), static_cast<byte>(range),
            static_cast<byte>(defence), 100};
}
// A beam that loses a tenth of its weight per grid beyond 6.
constexpr monster_spell_weight beam(int base, int defence)
{
    monster_spell_weight row = w(base, 0, 0, 0, 0, 0, defence);
    row.range_decay = 90;
    return row;
}
constexpr monster_spell_weight none{};
// Innate attacks and breaths are worth more to a caster short of mana.
constexpr monster_spell_weight innate(int base, int defence) { return w(base, 0, 0, 5, 0, 0, defence); }
constexpr monster_spell_weight plain(int base, int defence) { return w(base, 0, 0, 0, 0, 0, defence); }
constexpr monster_spell_weight summon(int space) { return w(0, space, 0, 0, 0, 0, 0); }

}  // namespace

const monster_spell_weight monster_spell_weights[MONSTER_SPELL_COUNT] = {
    // RF4 96..103: shriek, lash, boulder, shot, arrow, bolt, missile, poisoned missile
    innate(30, 0), innate(40, 0), innate(40, 40), innate(40, 40), innate(40, 40), innate(40, 40), innate(40, 40),
    innate(40, 41),
    // 104..111: breaths of acid, lightning, fire, cold, poison, plasma, light, dark
    innate(75, 16), innate(75, 17), innate(75, 18), innate(75, 19), innate(65, 20), innate(65, 43), innate(65, 22),
    innate(65, 23),
    // 112..119: confusion, sound, shards, inertia, gravity, -, force, nexus
    innate(65, 25), innate(65, 26), innate(65, 27), innate(65, 0), innate(65, 44), none, innate(65, 44),
    innate(65, 28),
    // 120..127: nether, chaos, disenchantment, time, mana, -, -, -
    innate(65, 29), innate(65, 30), innate(65, 31), innate(65, 0), innate(65, 0), none, none, none,
    // RF5 128..135: balls of acid, lightning, fire, cold, poison, light, dark, confusion
    plain(50, 16), plain(50, 17), plain(50, 18), plain(50, 19), plain(50, 20), plain(40, 22), plain(40, 23),
    plain(40, 25),
    // 136..143: sound, shards, (unnamed, yet weighed), storm, nether, chaos, mana, water
    plain(40, 26), plain(40, 27), plain(40, 0), plain(40, 45), plain(40, 29), plain(40, 30), plain(40, 0),
    plain(40, 46),
    // 144..151: bolts of acid, lightning, fire, cold, poison, plasma, ice, water
    plain(40, 16), plain(40, 17), plain(40, 18), plain(40, 19), plain(40, 20), plain(50, 43), plain(50, 42),
    plain(35, 46),
    // 152..159: nether and mana bolts, -, beams of lightning, ice and nether, -, the holy orb
    plain(35, 29), plain(30, 0), none, beam(50, 17), beam(50, 42), plain(50, 29), none, plain(60, 0),
    // RF6 160..167: haste, add mana, heal, cure, blink, teleport, -, teleport self to
    plain(50, 0), w(15, 0, 0, 25, 0, 0, 0), w(10, 0, 30, 0, 0, 0, 0), plain(50, 0), w(27, 0, 0, 0, 10, 15, 0),
    w(3, 0, 0, 0, 20, 10, 0), none, plain(30, 0),
    // 168..175: teleport to, away, level, -, darkness, traps, forget, drain mana
    w(30, 0, 0, 0, 0, 10, 0), w(3, 0, 0, 0, 20, 10, 0), w(3, 0, 0, 0, 20, 10, 47), none, w(20, 0, 0, 0, 5, 0, 0),
    w(25, 0, 0, 0, 5, 0, 0), w(25, 0, 0, 0, 5, 0, 39), w(25, 0, 0, 15, 0, 0, 15),
    // 176..183: -, -, mind blast, brain smash, wound, -, -, -
    none, none, plain(30, 39), plain(40, 39), plain(40, 39), none, none, none,
    // 184..191: -, hunger, -, scare, blind, confuse, slow, hold
    none, plain(25, 39), none, plain(25, 21), plain(30, 48), plain(30, 49), plain(40, 14), plain(35, 14),
    // RF7 192..199: kin, -, -, a monster, monsters, -, -, -
    summon(15), none, none, summon(15), summon(15), none, none, none,
    // 200..207: ants, spiders, hounds, animals, hydras, -, thieves, troll kin
    summon(15), summon(15), summon(15), summon(15), summon(15), none, summon(15), summon(15),
    // 208..215: -, celestials, -, -, dragons, ancient dragons, -, -
    none, summon(15), none, none, summon(15), summon(17), none, none,
    // 216..223: demons, greater demons, -, uniques, legendary uniques, undead, greater undead, wraiths
    summon(15), summon(17), none, summon(15), summon(18), summon(15), summon(17), summon(18),
};

const byte breath_damage_types[RF4_BIT_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0,
    16, 17, 18, 19, 20, 9, 22, 23,    // acid, lightning, fire, cold, poison, plasma, light, dark
    25, 26, 27, 13, 12, 0, 14, 28,    // confusion, sound, shards, inertia, gravity, -, force, nexus
    29, 30, 31, 15, 4, 0, 0, 0,       // nether, chaos, disenchantment, time, mana
};
