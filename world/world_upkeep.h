// World upkeep: what changes every game turn, and every tenth, besides the creatures'
// own turns (noise, stores, day and night, new monsters, regeneration, hunger, timed
// effects, light fuel, recharging, recall, the level feeling). Only the entries exist so
// far.
#pragma once

// One game turn of the world's upkeep.
void run_world_upkeep();
// Ego items that only ironman games may hold can no longer be made.
void remove_ironman_only_egos();
// Object kinds that only ironman games may hold can no longer be made.
void remove_ironman_only_kinds();
