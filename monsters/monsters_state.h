// The global state of the monsters subsystem, declared in one place. Each variable is
// defined in the unit that owns it; every other unit reads it through here.
#pragma once

#include <cstdint>

#include "monsters/monster_record.h"

// --- monster list (monsters/monster_list.cpp) ---
// Every monster of the current level: the "limits" file's monster-list size of records,
// slot 0 never used; null until start-up makes it.
extern monster_instance *monster_list;
extern std::int16_t monster_high_mark;    // one above the highest slot in use; 1 on an empty level
extern std::int16_t monster_live_count;   // slots holding a monster
extern std::int16_t breeder_count;        // live monsters of breeding (MULTIPLY) races

// --- monster lore (monsters/monster_lore.cpp) ---
#include "monsters/monster_lore.h"
// What the player remembers of each race, parallel to the race table (index by race);
// made by start-up for the whole program, null until then.
extern monster_memory *monster_memory_table;
