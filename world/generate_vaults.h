// The vaults of a classic level, drawn from the pictures of the vault file: lesser,
// greater and quest vaults, the drawing of a picture and the greater vault's interior
// (whose first visit the journal notes). Each builder places its vault around the
// centre grid it is given and says whether it built.
#pragma once

#include "core/types.h"

// Room type 7 from a lesser vault picture; false when the file has none that fits.
bool build_lesser_vault(int y, int x);
// Room type 8 from a greater vault picture; its name is kept for the journal.
bool build_greater_vault(int y, int x);
// Room type 9: the guild's vault, with the quest artifact on one of its Q grids.
bool build_quest_vault(int y, int x);

// A random vault record of the type (7, 8 or 9), or -1 when the file has none.
int pick_vault_of_type(int type);

// Whether every drawn grid of a height x width picture centred on (y, x) lies inside
// the level's interior (so that neither the edge of the level nor the map's end is
// written over).
bool check_vault_fits(int y, int x, int height, int width, const char *picture);

// Draws the picture centred on (y, x), mirrored top to bottom and left to right at
// random: terrain first, then monsters and objects, each deeper than the level by what
// its symbol asks. A monster standing on an object (not gold) takes it.
void build_vault_from_template(int y, int x, int height, int width, const char *picture);

// Marks the grids of the greater vault centred on (y, x) that cannot see out of it;
// false when the vault's outline is not outer wall all round.
bool mark_greater_vault_interior(int y, int x, int height, int width);
