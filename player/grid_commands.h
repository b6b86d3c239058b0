// Commands on the grids around the character: stairs, searching, doors, tunnelling,
// disarming, bashing and jamming. Only the staircases act so far.
#pragma once

#include "core/types.h"

// The traps of a chest by its pval 0..63 (a larger pval reads entry 63): bits 0x1
// strength needle, 0x2 constitution needle, 0x4 poison gas, 0x8 paralysis gas, 0x10
// explosion, 0x20 summoning.
constexpr int CHEST_TRAP_TABLE_SIZE = 64;
extern const byte chest_trap_table[CHEST_TRAP_TABLE_SIZE];
// The trap set of a chest of that pval (0 for an empty or disarmed chest).
int get_chest_traps(int pval);

// Takes the up staircase underfoot.
void go_up_stairs_command();
// Takes the down staircase underfoot.
void go_down_stairs_command();
// Searches the grids around once.
void search_once_command();
// Turns searching mode on or off.
void toggle_search_mode_command();
// Opens a door or a chest.
void open_command();
// Closes a door.
void close_command();
// Tunnels into a wall, vein or rubble.
void tunnel_command();
// Disarms a trap or a chest.
void disarm_command();
// Bashes a stuck door.
void bash_command();
// Jams a door with a spike.
void jam_door_command();
// Does whatever suits the grid in a direction.
void alter_grid_command();
