// World upkeep: what changes with time besides the creatures' own turns. Every game turn
// the player's noise dies down; every tenth the world's clockwork runs in a fixed order:
// guild quest time-outs, dawn and dusk in the town, store turnover while the player is
// away, new monsters, monster regeneration, the theft alarm, poison, cuts, hunger,
// regeneration of hit points and mana, timed effects, light fuel, experience drain,
// recharging, pseudo-identification, random teleportation, recall and the level feeling.
// Also the removal of ironman-only kinds and ego items at the start of a game.
#pragma once

struct object_instance;

// One game turn of the world's upkeep.
void run_world_upkeep();

// Regeneration by a rate in 1/65536 of the maximum per call (the food table's rates,
// doubled by regeneration and by rest): hit points and mana, with their fractions.
void regenerate_player_hp(int rate);
void regenerate_player_mana(int rate);
// Every live monster below its maximum hit points or mana regains some.
void regenerate_monsters();
// "%sは再充填された。" for an object inscribed with "!!" whose recharge just ended.
void announce_recharge(const object_instance *object);

// Ego items that only ironman games may hold can no longer be made.
void remove_ironman_only_egos();
// Object kinds that only ironman games may hold can no longer be made; the spells of
// such a book of the character's realm can never be learnt.
void remove_ironman_only_kinds();

// The regeneration rate for a food counter: 197, 98, 33 or 0 in 1/65536 of the maximum.
int get_regeneration_rate(int food);
