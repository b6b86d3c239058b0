// Where a monster goes: the two grid tests every monster rule uses (could the race
// stand there, how likely is the monster to get in), the choice of a destination (the
// player, a target, the sound flow or the scent, a grid around the player for a pack,
// a hiding place, a town wander goal) and the rating of how exposed the player stands.
// The one-grid step towards the destination is chosen in monsters/monster_steps.h.
#pragma once

// The eight neighbours in the order movement tries them: south, north, east, west,
// south-east, south-west, north-east, north-west (straight_first_neighbours).

// Whether the race could stand on the grid: not outside the level, not on a glyph of
// warding, not on a monster or the player (unless the occupant is ignored); any grid
// that does not block sight; a blocking grid that is not permanent wall for PASS_WALL,
// or for KILL_WALL when wall-killing is allowed.
bool test_monster_can_occupy_grid(int race, int y, int x, bool ignore_occupant, bool allow_wall_killing);

// The chance 0..100 that the monster gets into the grid this turn: 0 outside the level,
// on permanent walls, rubble and walls it cannot pass, for a weaker mover against a
// stronger occupant; doors by the chance to open or bash them (*bash tells which wins).
int rate_monster_entry(int monster, int y, int x, bool *bash);

// The destination of a monster that moves this turn, in (*y, *x), and whether it flees;
// false when it does not move. has_target: the monster keeps a target grid.
bool choose_monster_destination(int monster, int *y, int *x, bool *flee, bool has_target);

// Down the sound flow or the player's scent: a neighbour, the target, or the player's
// grid when neither tells anything.
void find_flow_destination(int monster, int *y, int *x);

// A town dweller's next goal: a shop entrance, or a grid near the town's edge.
void pick_town_wander_goal(int monster);

// How exposed the player stands, once per turn (the player's exposure_score): low in a
// corridor at full health, high in a room, when helpless or badly hurt.
int rate_player_exposure();

// Where a frightened monster runs; false when it is too far to bother.
bool choose_flee_destination(int monster, int *y, int *x);

// A grid out of the player's sight within 15 grids that the monster can reach cheaply;
// true when one was found (it becomes the monster's target).
bool search_hiding_place(int monster);

// A frightened monster gives up running: no fear, no target, ranges of 1, and
// "%^sは戦いを決意した！" when it is seen.
void turn_monster_to_fight(int monster, const char *message);
