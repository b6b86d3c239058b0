// The character's derived values: statistics in use, combat bonuses, skills, speed,
// blows and shots, abilities, light radius, maximum hit points and mana, and the
// spells that may be learnt. Only the recomputations that pending work serves are here
// so far. Not yet: any of their computations, messages or tables.
#pragma once

// Every derived bonus from race, class, equipment and timed effects.
void recompute_bonuses();
// The radius of the carried light.
void recompute_light_radius();
// Maximum hit points from the level's rolls and constitution.
void recompute_max_hp();
// Maximum mana from the spell statistic and the armour's encumbrance.
void recompute_max_mana();
// The spells that may still be learnt, forgotten and remembered.
void recompute_spells();
