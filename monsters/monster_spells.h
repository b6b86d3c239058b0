// Monster spells: choosing a spell by weighted usefulness and casting it at the player;
// the per-spell mana costs, damage coefficients and usefulness weights, the breath
// elements and the breath damage, which the power ratings of the races read too; and
// the projections a monster sends from its own grid.
#pragma once

#include "core/types.h"

// Spell numbers: 96 + 32 x set + bit, for the flag words RF4 (96..127) .. RF7 (192..223).
constexpr int MONSTER_SPELL_FIRST = 96;
constexpr int MONSTER_SPELL_COUNT = 128;
constexpr int MONSTER_SPELL_LAST = MONSTER_SPELL_FIRST + MONSTER_SPELL_COUNT - 1;

// One row per spell number; a row of zeros for the unnamed bits.
struct monster_spell_row {
    byte mana;         // mana the cast costs
    byte multiplier;   // damage = spell power x multiplier / divisor
    byte divisor;
    byte variance;     // the spread of the damage draw
};
extern const monster_spell_row monster_spell_rows[MONSTER_SPELL_COUNT];

// How useful a spell is to its caster, one row per spell number: the base weight, the
// weight added per point of each need the caster has (free space around it for its
// summons, its wounds, its want of mana, its need to escape, its wish to change the
// range), the defence type the player's resistance to it is rated by (0 none), and the
// percent a beam keeps per grid of distance beyond 6 (100: no loss).
struct monster_spell_weight {
    byte base;
    byte per_space, per_hurt, per_low_mana, per_escape, per_range;
    byte defence_type;
    byte range_decay;
};
extern const monster_spell_weight monster_spell_weights[MONSTER_SPELL_COUNT];

// The damage type of the breath of each RF4 bit (8..28), 0 for the bits that are no
// breath (the innate missiles below 8, the unnamed bit between gravity and force).
constexpr int RF4_BIT_COUNT = 32;
extern const byte breath_damage_types[RF4_BIT_COUNT];

// The spell number (96..223) the monster casts, or 0 for none; the target is the
// player's grid unless a grid next to the player was chosen for a ball.
int choose_monster_spell(int monster, int *target_y, int *target_x);
// Casts the spell; 1 (also after a failed cast), 0 for numbers outside 96..223.
int cast_monster_spell(int monster, int spell, int target_y, int target_x);

// The damage of a spell with damage coefficients, drawn about the monster's spell power
// times the spell's multiplier; 0 for a spell that does no damage.
int compute_spell_damage(int monster, int spell);

// The damage of a breath of the damage type from a creature with hp hit points: a
// fraction of them up to the type's cap (POWERFUL races breathe some types harder);
// 0 for a type that is never breathed.
int compute_breath_damage(int hp, int type, bool powerful);

// The projections of a monster's spells, all from its own grid; each true when the
// player noticed. The bolt stops at the first monster on its way to the player; the
// beam goes through them (radius is how far it reaches); the ball bursts on (y, x);
// the breath is an arc of the degrees toward the player, reaching 20 grids.
bool project_monster_bolt(int monster, int type, int damage);
bool project_monster_beam(int monster, int type, int damage, int radius);
bool project_monster_ball(int monster, int type, int damage, int radius, int y, int x);
bool project_monster_breath(int monster, int type, int damage, int arc_degrees);
// The cloud round a monster: a ball of the type centred on its own grid that reaches
// the grids, objects and the player but no monster. True when the player noticed.
bool project_monster_aura(int monster, int type, int damage, int radius);
