// The player's objects and their slots.
#include "objects/inventory.h"

#include "core/string_routines.h"

// The object records of the slots do not exist yet: only each slot's inscription
// is kept, as a copy of its text.
static char *slot_inscriptions[INVENTORY_SLOTS];

const char *fetch_slot_inscription(int slot)
{
    if (slot < 0 || slot >= INVENTORY_SLOTS) return nullptr;
    return slot_inscriptions[slot];
}

bool inscribe_slot(int slot, const char *text)
{
    if (slot < 0 || slot >= INVENTORY_SLOTS) return false;
    if (slot_inscriptions[slot]) release_string(slot_inscriptions[slot]);
    slot_inscriptions[slot] = (text && *text) ? duplicate_string(text) : nullptr;
    return true;
}

void merge_pack_stacks() {}

void sort_pack_items() {}

void free_inventory()
{
    for (char *&inscription : slot_inscriptions) {
        if (inscription) release_string(inscription);
        inscription = nullptr;
    }
}
