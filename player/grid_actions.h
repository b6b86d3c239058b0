// What the grid commands do to a grid: opening (with lock picking), closing, bashing
// and jamming doors, tunnelling by the digging skill and the terrain, and disarming
// floor traps and the player's own monster traps, with the test of each action's grid.
// Each action first checks that the grid still admits it (confusion may have turned the
// player), and says whether the command may go on repeating.
#pragma once

// The traps the disarming works on: visible floor traps and the player's own.
bool is_disarmable_feature(int feature);

// Whether the grid admits the action; when it does not, the player is told why ("そこに
// は何も見当たらない。" for a grid the player does not remember).
bool check_openable_grid(int y, int x);
bool check_closable_grid(int y, int x);
bool check_diggable_grid(int y, int x);
bool check_disarmable_grid(int y, int x);
bool check_bashable_grid(int y, int x);
bool check_jammable_grid(int y, int x);

// The skill of hands-on work (picking locks, disarming): the disarming skill, a tenth of
// it when blind or when the player's grid is dark, a tenth again when confused or
// hallucinating.
int compute_hands_on_skill();

// Opens the closed door: a stuck one never gives, a locked one may resist (true then).
bool open_door_at(int y, int x);
// Closes the open door (not a broken one); never repeats.
bool close_door_at(int y, int x);
// Throws the player against the closed door, which may break open; true when it held
// firm without throwing the player off balance.
bool bash_door_at(int y, int x);
// Drives a spike into the closed door, making it stuck or stuck harder.
void jam_door_at(int y, int x);
// Digs into the wall, vein, rubble or door; true while the work goes on.
bool dig_at(int y, int x);
// Disarms the trap (the player's own always); true when the attempt failed harmlessly.
bool disarm_trap_at(int y, int x);
