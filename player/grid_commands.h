// Commands on the grids around the character: stairs, searching, doors, tunnelling,
// disarming, bashing and jamming. Only the commands exist so far; none acts yet.
#pragma once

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
