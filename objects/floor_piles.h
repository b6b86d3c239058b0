// Objects on the floor: piles, dropping and scattering objects near a grid, floor traps
// and doors. Only the drop that the turn loop needs exists so far.
#pragma once

#include "objects/object_list.h"

// Drops a copy of the object near (y, x); break_chance in percent (-1 for monster and chest
// drops, 0 for the player's own).
void scatter_object_near(const object_instance *object, int break_chance, int y, int x);
