// Running: the character moves step after step in one direction, follows corridors
// around their bends, and stops when something worth stopping for comes into sight, at
// a junction or an opening, or when disturbed. Owns the running state's rules (the state
// itself is in the player record: run_steps .. run_wall_left).
#pragma once

// Asks a direction and starts a run (not while confused).
void start_running_command();
// With a direction starts a run of command_argument steps (1000 when none was given)
// and takes its first step; with 0 takes the next step of the run under way, or ends
// the run when the run test says stop.
void advance_run(int direction);

// Sets up the running state for a run in direction 1..9 (not 5): in the open or in a
// corridor, and which sides had walls.
void start_run(int direction);
// Looks around the player before the next step: true when the run must stop. Chooses
// the next direction in a corridor.
bool run_test();

// Whether the neighbour of (y, x) in that direction is a wall the player remembers
// (a secret door, rubble, a vein or a wall).
bool is_known_wall_toward(int direction, int y, int x);
// Whether that neighbour lies outside the level or is not remembered.
bool is_unseen_toward(int direction, int y, int x);
