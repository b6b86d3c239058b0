// Monsters entering the level: one monster on a grid, a monster with its friends and
// escorts, a random monster at a grid or far from the player, and the player's own
// arrival on a grid. Only the entry points level generation calls exist so far.
#pragma once

// A monster of the race on the grid, asleep or awake, and with its group when asked;
// true when the first monster was placed. Not yet: places nothing and says false.
bool spawn_monster_with_company(int y, int x, int race, bool asleep, bool with_group);

// A monster of a race chosen for monster_level on the grid; true when placed. Not yet:
// places nothing and says false.
bool spawn_random_monster_at(int y, int x, bool asleep, bool with_group);

// A random monster, with its group, on a plain floor grid farther than distance from
// the player; true when placed. Not yet: places nothing and says false.
bool spawn_monster_far_from_player(int distance, bool asleep);

// Puts the player on the grid: false when a monster stands there; else the player's
// position becomes the grid and the grid's monster index -1 (the player). This one
// belongs beside the other grid-occupant routines of the monster visibility unit and
// moves there when that unit offers it.
bool put_player_at_grid(int y, int x);
