// What level generation scatters on empty floor: objects and gold made straight onto a
// grid, hidden traps, and doors of every state. These belong with the floor piles and
// move there when that unit offers them.
#pragma once

// A new object (good, great, of the drop type; 0 any) on a floor grid inside the level
// that holds no object. Not yet: no object can be made, so nothing is placed.
void spawn_object_on_grid(int y, int x, bool good, bool great, int drop_type);

// Gold on such a grid. Not yet: nothing is placed.
void spawn_gold_on_grid(int y, int x);

// A floor grid inside the level with no object and no monster becomes a hidden trap.
void place_hidden_trap(int y, int x);

// A secret door (feature 48).
void place_hidden_door(int y, int x);

// A closed door: 300 in 400 a plain one, 99 in 400 locked (strength 1..7), 1 in 400
// stuck (strength 0..7).
void place_shut_door(int y, int x);

// A door of any state: 300 in 1000 open, 100 broken, 200 secret, the rest shut.
void place_door_of_random_kind(int y, int x);
