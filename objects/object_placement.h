// What level generation scatters on empty floor (objects, gold, traps, doors) is part of
// the floor piles now; this header stays for the units that still include it here.
#pragma once

#include "objects/floor_piles.h"
