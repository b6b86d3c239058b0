// Stealing from monsters and setting traps for them. Only the commands and the scroll's
// trap exist so far; none acts yet.
#pragma once

// Tries to steal from a monster next to the character.
void steal_command();
// Sets a trap for monsters.
void set_monster_trap_command();
// The trap a scroll sets on the player's grid; whether one was set.
bool place_monster_trap_by_scroll();
