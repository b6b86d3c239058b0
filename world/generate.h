// Level generation: builds the level of the current depth (the town, a themed level or
// a classic level of rooms and tunnels). Only the entry exists so far. Owns
// level_feeling_known.
#pragma once

// The player has learnt the level feeling of this level.
extern bool level_feeling_known;

// Makes the level of the current depth and puts the player on it; sets level_exists.
void generate_new_level();
