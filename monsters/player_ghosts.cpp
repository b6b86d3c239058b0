// Player ghosts. Not yet: no ghost is ever loaded.
#include "monsters/player_ghosts.h"

byte ghost_bone_number = 0;
