// A monster's move carried out: into the player (an attack), through walls, rubble,
// doors and glyphs of warding, past or over other monsters, onto the player's traps,
// with the pack's call to the scent and the objects it picks up or destroys.
#pragma once

// The monster moves to (y, x), a neighbour of its grid; bash: a door there is bashed
// rather than opened. Nothing for a grid outside the level.
void execute_monster_move(int monster, int y, int x, bool bash);

// The other monster, in the mover's way, is pushed aside to a grid it can stand on;
// false when there is none.
bool push_past_monster(int mover, int other);
