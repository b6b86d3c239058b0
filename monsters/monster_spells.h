// Monster spells: choosing a spell by weighted usefulness and casting it at the player;
// the per-spell mana costs and damage coefficients, the breath elements and the breath
// damage, which the power ratings of the races read too.
#pragma once

#include "core/types.h"

// Spell numbers: 96 + 32 x set + bit, for the flag words RF4 (96..127) .. RF7 (192..223).
constexpr int MONSTER_SPELL_FIRST = 96;
constexpr int MONSTER_SPELL_COUNT = 128;

// One row per spell number; a row of zeros for the unnamed bits.
struct monster_spell_row {
    byte mana;         // mana the cast costs
    byte multiplier;   // damage = spell power x multiplier / divisor
    byte divisor;
    byte variance;     // the spread of the damage draw
};
extern const monster_spell_row monster_spell_rows[MONSTER_SPELL_COUNT];

// The damage type of the breath of each RF4 bit (8..28), 0 for the bits that are no
// breath (the innate missiles below 8, the unnamed bit between gravity and force).
constexpr int RF4_BIT_COUNT = 32;
extern const byte breath_damage_types[RF4_BIT_COUNT];

// The spell number (96..223) the monster casts, or 0 for none; the target is the
// player's grid unless a grid next to the player was chosen for a ball.
int choose_monster_spell(int monster, int *target_y, int *target_x);
// Casts the spell; 1 (also after a failed cast), 0 for numbers outside 96..223.
int cast_monster_spell(int monster, int spell, int target_y, int target_x);

// The damage of a breath of the damage type from a creature with hp hit points: a
// fraction of them up to the type's cap (POWERFUL races breathe some types harder);
// 0 for a type that is never breathed.
int compute_breath_damage(int hp, int type, bool powerful);

// The cloud round a monster: a ball of the type centred on its own grid that reaches
// the grids, objects and the player but no monster. True when the player noticed.
bool project_monster_aura(int monster, int type, int damage, int radius);
