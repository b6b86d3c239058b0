// Monster turns: each monster with energy enough acts (wakes, recovers from its timed
// states, breeds, casts or moves). Only the entry exists so far.
#pragma once

// Gives every live monster with at least minimum_energy (and at least 100) energy its turn,
// from the highest slot down; stops at once when the player is leaving the level.
void run_monster_turns(int minimum_energy);
