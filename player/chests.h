// Chests on the floor: finding them, unlocking and opening them, disarming their traps,
// the traps themselves and the objects a chest holds.
#pragma once

// The first chest of the grid's pile, or 0.
int find_chest_at(int y, int x);
// The chests holding something on the player's grid and the eight around it (with
// trapped_only, those known to be trapped): their number, the last one's grid in *y, *x.
int count_adjacent_chests(int *y, int *x, bool trapped_only);

// Unlocks the chest, then springs its traps and drops what it holds; true when the lock
// resisted (the command may repeat).
bool open_chest_at(int y, int x, int chest);
// Disarms the chest's traps; true when the attempt failed harmlessly.
bool disarm_chest_at(int y, int x, int chest);
// The chest's traps go off on the player.
void spring_chest_trap(int y, int x, int chest);
// The chest's contents, made for its level, are scattered around it; the chest is then
// empty and known.
void drop_chest_contents(int y, int x, int chest);
