// Teleportation of the player and of monsters, and changing level by magic. Every move
// goes through exchange_grid_occupants.
#pragma once

// Moves the monster far away (about distance grids).
void send_monster_away(int monster, int distance);
// Moves the player far away (about distance grids).
void teleport_player_away(int distance);
// Moves the player to a free floor grid near (y, x).
void teleport_player_near(int y, int x);
// Moves the monster on (monster_y, monster_x) to a grid 2 to 4 grids from the target.
void teleport_monster_near(int monster_y, int monster_x, int target_y, int target_x);
// The player rises or sinks one level; who is the monster causing it, or -1.
void shift_player_level(int who);
