// Teleportation. Not built yet: nobody moves.
#include "magic/teleportation.h"

// Not yet: the monster stays where it is.
void send_monster_away(int, int) {}
// Not yet: the player stays where they are.
void teleport_player_away(int) {}
void teleport_player_near(int, int) {}
// Not yet: the monster stays where it is.
void teleport_monster_near(int, int, int, int) {}
// Not yet: the level does not change.
void shift_player_level(int) {}
