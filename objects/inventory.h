// The player's objects: 36 slots, 23 pack slots, one overflow slot and 12 equipment
// slots. Only what other units already need is here so far.
#pragma once

#include "objects/object_record.h"

constexpr int INVENTORY_SLOTS = 36;
constexpr int INVENTORY_PACK_SLOTS = 23;
constexpr int INVENTORY_OVERFLOW_SLOT = 23;
constexpr int INVENTORY_FIRST_EQUIPMENT = 24;   // the weapon; the last is slot 35

// The equipment slots.
constexpr int INVENTORY_WEAPON = 24;
constexpr int INVENTORY_BOW = 25;
constexpr int INVENTORY_LEFT_RING = 26;
constexpr int INVENTORY_RIGHT_RING = 27;
constexpr int INVENTORY_AMULET = 28;
constexpr int INVENTORY_LIGHT = 29;
constexpr int INVENTORY_BODY = 30;   // body armour; cloak, shield, head, hands and feet follow
constexpr int INVENTORY_CLOAK = 31;
constexpr int INVENTORY_SHIELD = 32;
constexpr int INVENTORY_HEAD = 33;
constexpr int INVENTORY_HANDS = 34;
constexpr int INVENTORY_FEET = 35;

// The objects of the 36 slots: 0..22 the pack, 23 the overflow slot, 24..35 equipment.
extern object_instance inventory[INVENTORY_SLOTS];

// The slot's label letter: a.. for the pack, a.. again for the equipment.
char get_slot_label(int slot);
// Changes the slot's count (kept within 0..255) and asks for the pack's recalculations.
void change_pack_item_count(int slot, int delta);
// Tells how many of the slot's objects are left. Not yet: tells nothing.
void show_pack_item_count(int slot);
// Removes the slot's object once its count is 0; pack slots above it move down.
void remove_empty_pack_item(int slot);

// The inscription of the object in slot, or null when the slot is empty, has no
// inscription or is out of range.
const char *fetch_slot_inscription(int slot);

// Gives the object in slot the inscription text (a copy; null or "" clears it).
// false for a slot out of range.
bool inscribe_slot(int slot, const char *text);

// Combines the pack's stacks that may stack (pending notice). Not yet: nothing is combined.
void merge_pack_stacks();
// Puts the pack back in its order (pending notice). Not yet: the order is left as it is.
void sort_pack_items();

// The equipment slot the object is worn in: launcher 25; digger, hafted weapon,
// polearm and sword 24; boots 35; gloves 34; helm and crown 33; shield and dragon
// shield 32; cloak 31; body armour 30; light 29; amulet 28; a ring 26 when slot 27 is
// taken, else 27. -1 for every other class and for the guild's quest item.
int get_equipment_slot_for_object(const object_instance *object);

// Puts a copy of the object into the pack; the slot, or -1 for an object without a kind
// or a full pack. Not yet: the copy neither joins a stack nor takes its sorted place,
// it goes to the first free slot (the pending re-sort puts it in order).
int add_object_to_pack(const object_instance *object);

// Empties every slot and frees what the slots hold (shut-down).
void free_inventory();

// The share of a device stack's charges (a rod stack's recharge time and timeout) that
// count of its items take along when they are split off into dest; the source keeps the
// rest while it keeps items. Other classes are left alone.
void split_stack_charges(object_instance *source, object_instance *dest, int count);
// The charges count items of a device stack take with them when they are destroyed.
void shrink_stack_charges(object_instance *object, int count);

// The count of the floor object changes (kept within 0..255); the object is deleted
// once its count is 0; the player is told how many are left on the floor.
void change_floor_item_count(int object, int delta);
void remove_empty_floor_item(int object);
void show_floor_item_count(int object);
