// The level's object list: claiming and freeing its slots, the piles that chain the
// objects of one grid (from the grid's pile head) or of one monster's load (from the
// monster's first object), moving records between slots, compaction when the list runs
// short and the wipe when the level is left. The list itself is in objects_state.h.
#pragma once

#include "objects/object_record.h"
#include "objects/objects_state.h"

// A free slot for a new object: the high mark while it is below the list's size (the
// mark then rises), else the lowest free slot. The live count rises. 0 when the list is
// full, with "アイテムが多すぎる！" once a level exists; the caller then drops the
// object it was about to place.
int claim_object_slot();

// Takes the object out of its monster's load or its grid's pile, mending the link before
// it; its next_in_pile becomes 0. Its holder and grid are left as they are.
void unlink_object_from_pile(int object);

// Unlinks the object, zeroes its slot and lowers the live count; a floor object's grid
// is redrawn. Nothing for a free slot or an index outside the list.
void destroy_object_by_index(int object);

// Destroys the whole pile of a grid inside the level and redraws the grid.
void destroy_objects_at_grid(int y, int x);

// The first object of the pile on (y, x), or 0 for none or a grid outside the level.
int get_first_object_at_grid(int y, int x);
// The object after this one in its pile or load, or 0 at the end.
int get_next_object_in_pile(int object);

// Moves the object in slot from to slot to (a free slot): the link that named from (the
// object before it, its monster's first object or its grid's pile head) names to, and
// slot from is zeroed.
void move_object_record(int from, int to);

// With count above 0, deletes at least count objects (every one, when fewer are left):
// aware squelched kinds at once, then shallow kinds far from the player before deep or
// near ones, artifacts last; shows "アイテム情報を圧縮しています...". Then, whatever
// count is, closes every hole below the high mark.
void compress_object_list(int count);

// Wipes every object of the level (leaving it): unidentified artifacts may be found
// again, player-made artifact records are freed, every pile head is cleared.
void clear_object_list();

// Whether the player knows the object's bonuses and charges: identified, or of an aware
// kind that is known on sight (EASY_KNOW).
bool test_object_known(const object_instance *object);
