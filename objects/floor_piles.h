// Objects on the floor: piles (one list per grid, at most 24 objects), putting an object
// down where it may join a like one, dropping an object near a grid with its chance of
// breaking, the objects, gold and quest artifact that level generation puts on empty
// floor, and the traps and doors it scatters. Also the rules by which two objects share
// a slot, which the piles need first.
#pragma once

#include "objects/object_list.h"

constexpr int PILE_LIMIT = 24;          // objects in one pile; 1 with "adult_no_stacking"
constexpr int SOUND_DROP = 4;           // the sound event of an object landing
constexpr int STACK_NUMBER_LIMIT = 99;  // items in one slot

// The part of stacking that the floor, the pack and the stores share: the same bonuses,
// names and armour and dice, no extra powers, the same burning time for a light (any
// other timeout keeps two apart) and the same balance. The pval is the caller's rule.
bool test_same_object_powers(const object_instance *a, const object_instance *b);
// Whether b may join a's slot (the same kind, known alike, the same bonuses, powers,
// curse, inscription and discount as the options allow, fewer than 100 together).
bool test_objects_stack(const object_instance *a, const object_instance *b);
// Adds src to dest (at most 99 items): knowledge, inscription, the larger discount, a
// rod's recharge time and timeouts, a device's charges.
void merge_object_stacks(object_instance *dest, const object_instance *src);

// Puts a copy of the object on (y, x): into a like object of the pile when there is one
// (its index is returned), else as the pile's new first object, with squelched objects
// kept at the end. 0 when the grid is outside the level, the pile is full (24, or any
// object with "adult_no_stacking") or the object list is.
int put_object_on_grid(int y, int x, const object_instance *object);

// Drops a copy of the object near (y, x): break_chance in percent (-1 for monster and
// chest drops, 0 for the player's own) that it breaks first (never an artifact), then
// the floor grid in sight within distance^2 10 with the smallest pile, nearer first,
// ties at random. Lost with "%sは消えた。" when nothing takes it; an artifact looks
// further afield and, when lost, may be made again.
void scatter_object_near(const object_instance *object, int break_chance, int y, int x);

// count good objects (great ones with great) dropped near (y, x) as a monster drops them.
void drop_great_objects_near(int y, int x, int count, bool great);

// A new object (good, great, of the drop type; 0 any), gold, or the guild's quest
// artifact made straight onto (y, x), when it is a floor grid inside the level holding
// no object. An artifact that cannot be put down may be made again.
void spawn_object_on_grid(int y, int x, bool good, bool great, int drop_type);
void spawn_gold_on_grid(int y, int x);
void place_quest_artifact(int y, int x);

// A floor grid inside the level with no object and no monster becomes a hidden trap.
void place_hidden_trap(int y, int x);

// A hidden trap (feature 2) becomes a visible trap of a random kind: never a trap door
// on a quest level or at depth 127 and deeper, never feature 20 on a themed level.
void reveal_hidden_trap(int y, int x);

// A secret door (feature 48).
void place_hidden_door(int y, int x);

// A closed door: 300 in 400 a plain one, 99 in 400 locked (strength 1..7), 1 in 400
// stuck (strength 0..7).
void place_shut_door(int y, int x);

// A door of any state: 300 in 1000 open, 100 broken, 200 secret, the rest shut.
void place_door_of_random_kind(int y, int x);
