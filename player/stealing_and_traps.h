// Stealing from monsters and setting traps for them. Only the commands exist so far;
// neither acts yet.
#pragma once

// Tries to steal from a monster next to the character.
void steal_command();
// Sets a trap for monsters.
void set_monster_trap_command();
