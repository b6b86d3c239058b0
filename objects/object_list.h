// The objects of the current level: the record of one object and the list that holds
// every object lying on the floor or carried by a monster. Only the record, the list and
// the pile walk are here so far; claiming, deleting and compacting slots come with the
// object list itself.
#pragma once

#include <cstdint>

#include "core/types.h"

struct object_instance {
    std::int16_t kind;               // object_entry index; 0 marks a free slot
    byte y, x;                       // grid of a floor object
    byte tval, sval;
    std::int16_t pval;
    byte discount;                   // 0..99 store discount; 100..111 a feeling
    byte number;                     // items in the stack
    std::int16_t weight;             // tenths of a pound, one item
    byte name1;                      // artifact index, 0 none
    byte name2;                      // ego-item index, 0 none
    byte extra_power_class;
    std::uint32_t extra_power_bits;
    std::int16_t to_h, to_d, to_a;
    std::int16_t ac;
    byte damage_dice, damage_sides;
    std::int16_t timeout;
    std::uint32_t ident;             // IDENT_* bits
    byte marked;                     // the player has seen this floor object
    std::int16_t inscription;        // interned string, 0 none
    std::int16_t next_in_pile;       // next object of the same pile or load, 0 end
    std::int16_t held_by_monster;    // carrying monster, 0 none
};

constexpr std::uint32_t IDENT_QUEST_ITEM = 0x100;   // the guild's vault-quest artifact

// Slot 0 is never used; the list is empty (null, high mark 1) until it is allocated.
extern object_instance *object_list;
extern std::int16_t object_high_mark;   // one past the highest slot handed out
extern std::int16_t object_live_count;

// The first object of the pile on (y, x), or 0 for none or a grid outside the level.
int get_first_object_at_grid(int y, int x);

// The object after this one in its pile or load, or 0 at the end.
int get_next_object_in_pile(int object);
