// Effects of projections on the player.
#include "magic/projection_player.h"

// Not yet: the player is never hit.
bool project_on_player(int, int, int, int, int) { return false; }
