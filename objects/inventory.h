// The player's objects: 36 slots, 23 pack slots, one overflow slot and 12 equipment
// slots. Only what other units already need is here so far.
#pragma once

constexpr int INVENTORY_SLOTS = 36;
constexpr int INVENTORY_PACK_SLOTS = 23;
constexpr int INVENTORY_OVERFLOW_SLOT = 23;
constexpr int INVENTORY_FIRST_EQUIPMENT = 24;   // the weapon; the last is slot 35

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

// Empties every slot and frees what the slots hold (shut-down).
void free_inventory();
