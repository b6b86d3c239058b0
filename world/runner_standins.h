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

// --- monsters/monster_visibility.h ---
// Whether the player perceives that monster (with full: its distance first).
// Stand-in: refreshes nothing.
void refresh_monster_visibility(int monster, bool full);

// --- monsters/monster_lore.h ---
// What the player has learnt of one monster race.
struct monster_memory {
    std::int16_t sightings;
    std::int16_t deaths_caused;
    std::int16_t kills_this_life;
    std::int16_t kills_all_lives;
    byte wakes_seen;
    byte ignores_seen;
    byte unused_counters[2];
    byte most_gold_dropped;
    byte most_items_dropped;
    byte casts_seen;
    byte blows_seen[4];
    std::uint32_t learned[7];   // learned bits of RF1 .. RF7
};
// One memory per monster race; null until the lore's storage is made.
extern monster_memory *monster_memory_table;

// --- objects/object_list.h ---
// What objects are being made for: 0 the dungeon floor (other values: stores, drops).
extern byte object_generation_mode;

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
