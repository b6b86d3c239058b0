// The player's monster traps, met by monsters walking into them.
#pragma once

// Applies the player's trap on (y, x), if there is one, to the monster; damage counts
// as the player's.
void trigger_player_trap(int monster, int y, int x);
