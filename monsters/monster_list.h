// The monsters of the current level: the record of one monster and the list that holds
// them. Only the record and the list are here so far; claiming, freeing and compacting
// slots and the race choice come with the monster list itself.
#pragma once

#include <cstdint>

#include "core/types.h"

struct monster_instance {
    std::int16_t race;                 // monster_entry index; 0 marks a free slot
    byte y, x;
    std::int16_t hp, max_hp;
    std::int16_t sleep;                // 0 = awake
    byte speed;                        // 110 normal
    byte energy;
    byte stun, confusion, fear;
    byte unused;
    std::int16_t slow_timer, haste_timer;
    byte distance;                     // to the player, capped at 255
    std::uint32_t state;               // monster_state_flags
    byte visible;                      // 1 while the player perceives it
    std::int16_t first_object;         // first carried object, 0 none
    std::uint32_t learned_defences;
    byte target_y, target_x;           // both 0: no target
    byte min_range, best_range;
    byte mana;
    std::int16_t mimic_kind;           // 0 not disguised; 1 disguised by its own glyph; else an object kind
};

// Slot 0 is never used; the list is empty (null, high mark 1) until it is allocated.
extern monster_instance *monster_list;
extern std::int16_t monster_high_mark;   // one above the highest slot in use
extern std::int16_t monster_live_count;

// Fills the active terminal with the visible monsters, one row per race with its count
// (the visible-monster sub-window). Not yet: nothing is listed.
void list_visible_monsters_in_window();
