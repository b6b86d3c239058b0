// Which monsters the player perceives (by eye in light, by infravision, by the light a
// monster carries, by telepathy or by a detection mark) and which the eyes see, with the
// sightings and race flags learnt by it, the disturbances and the redraws it asks for.
#pragma once

// The monster's visible flag and in-view state bit from its grid and the player's
// senses; with full, its distance to the player is recomputed first. Nothing for a
// free slot or an index outside the list.
void refresh_monster_visibility(int monster, bool full);

// refresh_monster_visibility for every monster of the level.
void refresh_all_monsters(bool full);
