// Commands on the grids under and around the character: the staircases, searching,
// opening, closing, tunnelling, disarming, bashing, jamming and the alter command that
// does what suits the grid, and the small lookups of neighbouring doors and traps. The
// actions and the tests of their grids are in player/grid_actions.h and player/chests.h.
#pragma once

#include "core/types.h"

// The traps of a chest by its pval 0..63 (a larger pval reads entry 63): bits 0x1
// strength needle, 0x2 constitution needle, 0x4 poison gas, 0x8 paralysis gas, 0x10
// explosion, 0x20 summoning.
constexpr int CHEST_TRAP_TABLE_SIZE = 64;
extern const byte chest_trap_table[CHEST_TRAP_TABLE_SIZE];
constexpr int CHEST_TRAP_STRENGTH_NEEDLE = 0x01;
constexpr int CHEST_TRAP_CONSTITUTION_NEEDLE = 0x02;
constexpr int CHEST_TRAP_POISON_GAS = 0x04;
constexpr int CHEST_TRAP_PARALYSIS_GAS = 0x08;
constexpr int CHEST_TRAP_EXPLOSION = 0x10;
constexpr int CHEST_TRAP_SUMMONING = 0x20;
// The trap set of a chest of that pval (0 for an empty or disarmed chest).
int get_chest_traps(int pval);

// Takes the up staircase underfoot.
void go_up_stairs_command();
// Takes the down staircase underfoot.
void go_down_stairs_command();
// Searches the grids around once (a count repeats it).
void search_once_command();
// Turns searching mode on or off; takes no time.
void toggle_search_mode_command();
// Opens a door or a chest.
void open_command();
// Closes a door.
void close_command();
// Tunnels into a wall, vein, rubble or door.
void tunnel_command();
// Disarms a trap or a chest.
void disarm_command();
// Bashes a closed door.
void bash_command();
// Jams a closed door with a spike from the pack.
void jam_door_command();
// Does whatever suits the grid in a direction: attacks, tunnels, opens or disarms.
void alter_grid_command();

// The remembered neighbours of the player (and the player's own grid with
// include_player) inside the level's interior whose feature passes the test: their
// number, the last one found in *y, *x.
int count_adjacent_features(int *y, int *x, bool (*test)(int feature), bool include_player);
// The keypad direction from the player to the grid (5 for the player's own).
int compute_direction_to_grid(int y, int x);
