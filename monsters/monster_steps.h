// The one-grid step a monster takes towards its destination: the direction and the
// side directions tried after it, the chances of getting in, the rules of fleeing in
// and out of the player's view, the sidestep round an obstacle on the way to a target
// and the stagger of a confused monster into a wall.
#pragma once

// For each keypad direction 1..9 two orders of the eight directions to try, the first
// being the direction itself (rows 0 and 5 hold no direction).
constexpr int SIDE_DIRECTION_SETS = 2;
extern const int side_direction_table[10][SIDE_DIRECTION_SETS][8];

// The step towards the destination (*y, *x), written back; false when no step is taken
// this turn. *bash tells whether a door on the step is to be bashed.
bool choose_monster_step(int monster, int *y, int *x, bool flee, bool *bash);

// A step that goes round an obstacle towards the monster's target, with its entry
// chance; false when none advances.
bool find_sidestep_toward_target(int monster, int *y, int *x, int *chance);

// A confused monster blunders into the grid when it blocks sight: what the player sees,
// and now and then a stun.
void stagger_into_obstacle(int monster, int y, int x);
