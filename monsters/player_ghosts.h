// Player ghosts: dead characters who come back from their bones files. Only the
// number of the ghost's bones file and its name exist so far.
#pragma once

#include "core/types.h"

// The bones file behind the ghost prepared or on the level; 0 when there is none.
extern byte ghost_bone_number;

// The dead character's name that the ghost on the level (or being prepared) carries;
// empty while there is none. Not yet: no ghost is ever raised, so it stays empty.
constexpr int GHOST_NAME_SIZE = 64;
extern char ghost_name[GHOST_NAME_SIZE];

