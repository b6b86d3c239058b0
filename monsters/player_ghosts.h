// Player ghosts: dead characters who come back from their bones files. A template race
// of the monster file is made into the dead character, adapted to its race and class,
// before the ghost is placed; only one ghost is prepared at a time.
#pragma once

#include "core/types.h"

// The bones file behind the ghost prepared or on the level; 0 when there is none.
extern byte ghost_bone_number;

// The dead character's name that the ghost on the level (or being prepared) carries;
// empty while there is none.
constexpr int GHOST_NAME_SIZE = 64;
extern char ghost_name[GHOST_NAME_SIZE];

// The longest ghost name kept, in bytes, cut between characters.
constexpr int GHOST_NAME_LIMIT = 40;

// Makes the player-ghost race ready from a bones file: true when it is. Refused for a
// race that is not a ghost, with "adult_no_player ghosts", and for a race more than 5
// levels shallower than the depth unless forced. The race prepared last stays ready
// while its ghost number stands; any other preparation starts again from the template.
bool load_player_ghost(int race, bool forced);

// Change the monster race's record in place to suit the dead character's race or class.
void adapt_ghost_to_player_race(int player_race, int monster_race);
void adapt_ghost_to_player_class(int player_class, int monster_race);
