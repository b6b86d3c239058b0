// Player ghosts: dead characters who come back from their bones files. Only the
// number of the ghost's bones file exists so far.
#pragma once

#include "core/types.h"

// The bones file behind the ghost prepared or on the level; 0 when there is none.
extern byte ghost_bone_number;

