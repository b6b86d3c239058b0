// Moving the character one grid at a time: walking and jumping (running takes the same
// steps), staying in place, resting, searching the neighbouring grids as a side effect
// of moving, and what happens to the objects underfoot on arrival or through the pickup
// menu. The steps of the keypad directions are the level map's (world/level_map.h).
#pragma once

#include "objects/object_record.h"

// Walks one step in the command's direction.
void walk_command();
// Walks one step with the pickup rule inverted; never opens or disarms.
void jump_command();
// Stays in place for a turn.
void hold_command();
// Stays in place for a turn with the pickup rule inverted.
void hold_inverted_pickup_command();
// Rests for a count of turns, or until healed or as needed.
void rest_command();
// Picks up from the pile underfoot through a menu; takes no time.
void pick_up_items_command();

// The step itself (walking, jumping and running): a monster there is attacked, a known
// door or trap is worked on with "easy_alter" (not when jumping), a wall stops the
// player, else the player moves, searches, meets the objects and springs the trap there.
void step_player_in_direction(int direction, bool jumping);
// true when a move into (y, x) may be tried; false, with a message, for a wall, rubble
// or (without "easy_alter") a door the player remembers there.
bool check_walk_blocked(int y, int x);
// One search of the grids around and under the player for hidden traps, secret doors
// and trapped chests.
void search_around_player();

// An object the player always picks up: one with room in the pack whose kind is set to
// be always picked up, or whose inscription holds "=g".
bool should_auto_pickup(const object_instance *object);
// Moves the floor object into the pack, with the messages of a pickup.
void take_floor_item_into_pack(int object);
// What the player does with the objects of the grid just reached (or stayed on):
// squelched ones vanish, gold is taken, the rest are picked up, offered or announced.
void handle_floor_items_on_arrival(bool pickup);
