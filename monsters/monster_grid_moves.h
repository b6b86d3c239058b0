// Who stands on which grid: a prepared monster entering the level on a grid, two grids
// trading their occupants (monsters or the player), the player set down on a grid, and
// an object handed to a monster to carry. These keep the grid's monster index, the
// record's position and the carried pile in step.
#pragma once

#include "monsters/monster_record.h"
#include "objects/object_record.h"

// A copy of the prepared record enters the monster list on (y, x): 0 when the grid is
// outside the level or anyone (a monster or the player) stands on it, or the list has
// no free slot. Else its new index: the grid names it, the copy takes the grid as its
// position and its visibility and distance are worked out; the level learns that a
// shimmering race is about, and the breeder count and the race's alive count rise.
int put_monster_copy_at_grid(int y, int x, const monster_instance *prepared);

// The two grids trade occupants. A monster that moved takes its new position and has
// its visibility and distance worked out again; when the player moved, the panel, the
// view, every monster's distance and the overview map are asked for anew. Both grids
// are redrawn. Nothing when either grid is outside the level.
void exchange_grid_occupants(int y1, int x1, int y2, int x2);

// Puts the player on (y, x): false when the grid lies outside the level map or a
// monster stands there. Else the player's position becomes the grid, which names the
// player (-1); the grid the player stood on before no longer does.
bool put_player_at_grid(int y, int x);

// The monster takes a copy of the object: into a like object of its load when one may
// stack with it (that object's index), else as a new object at the head of its load,
// held by it, off the floor and unmarked (its new index). 0 when the monster is not in
// the list or the object list is full: the caller must then keep the object where it
// was, or it is lost.
int give_object_to_monster(int monster, const object_instance *object);
