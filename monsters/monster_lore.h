// What the player has learnt of each monster kind (one memory per kind). Only the
// storage steps of start-up and shut-down are here so far. Not yet: learning, and the
// lore that the recall text reads.
#pragma once

// Makes one zeroed memory per monster kind of the loaded monster file (start-up);
// memories made before are freed first.
void allocate_monster_memory();

// Frees the memories; nothing when they were never made.
void free_monster_memory();
