// Player ghosts. Not yet: no ghost is ever loaded.
#include "monsters/player_ghosts.h"

byte ghost_bone_number = 0;
char ghost_name[GHOST_NAME_SIZE] = "";
