// Routines and records that the game runner and the command dispatcher need from units
// whose headers do not offer them yet. Each is marked with the header it belongs in and
// moves there, with a real body, when that unit is written. The bodies here are the
// least that lets play go on.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "objects/inventory.h"
#include "objects/object_list.h"

// --- objects/item_selector.h ---
// Sub-windows showing the pack show the equipment instead, and the other way round.
// Stand-in: swaps nothing.
void swap_pack_equipment_windows();

// --- objects/random_artifacts.h ---
// Makes the random artifacts of this game from the seed (rebuild: from scratch).
// Stand-in: makes none.
void generate_random_artifacts(std::uint32_t seed, bool rebuild);

// The monster visibility and lore units offer refresh_monster_visibility, the
// monster_memory record and its table now; they stay reachable through this header for
// the units that still look for them here.
#include "monsters/monster_visibility.h"
#include "monsters/monsters_state.h"

// --- monsters/player_ghosts.h ---
// The dead character's name that the ghost on the level (or being prepared) carries;
// empty while there is none. Stand-in: no ghost is ever raised, so it stays empty.
constexpr int GHOST_NAME_SIZE = 64;
extern char ghost_name[GHOST_NAME_SIZE];

// Object creation offers object_generation_mode now (objects/objects_state.h); it stays
// reachable through this header for the units that still look for it here.
#include "objects/objects_state.h"

// --- objects/inventory.h ---
// The objects of the 36 slots: 0..22 the pack, 23 the overflow slot, 24..35 equipment.
extern object_instance inventory[INVENTORY_SLOTS];
// The slot's label letter: a.. for the pack, a.. again for the equipment.
char get_slot_label(int slot);
// Changes the slot's count (kept within 0..255) and asks for the pack's recalculations.
void change_pack_item_count(int slot, int delta);
// Tells how many of the slot's objects are left. Stand-in: tells nothing.
void show_pack_item_count(int slot);
// Removes the slot's object once its count is 0; pack slots above it move down.
void remove_empty_pack_item(int slot);
