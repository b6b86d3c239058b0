// The player's objects and their slots.
#include "objects/inventory.h"

#include <algorithm>

#include "core/string_routines.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "player/player_state.h"

object_instance inventory[INVENTORY_SLOTS];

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

char get_slot_label(int slot)
{
    if (slot >= INVENTORY_FIRST_EQUIPMENT) return static_cast<char>('a' + slot - INVENTORY_FIRST_EQUIPMENT);
    return static_cast<char>('a' + (slot < 0 ? 0 : slot));
}

void change_pack_item_count(int slot, int delta)
{
    if (slot < 0 || slot >= INVENTORY_SLOTS || inventory[slot].kind == 0) return;
    object_instance &o = inventory[slot];
    int count = o.number + delta;
    if (count < 0) count = 0;
    if (count > 255) count = 255;
    if (count == o.number) return;
    player->pack_weight += (count - o.number) * o.weight;
    o.number = static_cast<byte>(count);
    player->pending_update |= UPDATE_BONUSES | UPDATE_MAX_MANA;
    player->pending_notice |= NOTICE_COMBINE_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

void show_pack_item_count(int slot)
{
    (void)slot;
}

void remove_empty_pack_item(int slot)
{
    if (slot < 0 || slot >= INVENTORY_SLOTS || inventory[slot].kind == 0 || inventory[slot].number != 0) return;
    if (slot < INVENTORY_FIRST_EQUIPMENT) {
        player->pack_count--;
        for (int i = slot; i < INVENTORY_OVERFLOW_SLOT; i++) inventory[i] = inventory[i + 1];
        inventory[INVENTORY_OVERFLOW_SLOT] = object_instance{};
        player->pending_window |= WINDOW_PACK;
    } else {
        player->equipment_count--;
        inventory[slot] = object_instance{};
        player->pending_update |= UPDATE_BONUSES | UPDATE_LIGHT_RADIUS | UPDATE_MAX_MANA;
        player->pending_window |= WINDOW_EQUIPMENT;
    }
}

int get_equipment_slot_for_object(const object_instance *object)
{
    if (object->ident & IDENT_QUEST_ITEM) return -1;
    switch (object->tval) {
    case TVAL_LAUNCHER: return 25;
    case TVAL_DIGGER:
    case TVAL_HAFTED:
    case TVAL_POLEARM:
    case TVAL_SWORD: return 24;
    case TVAL_BOOTS: return 35;
    case TVAL_GLOVES: return 34;
    case TVAL_HELM:
    case TVAL_CROWN: return 33;
    case TVAL_SHIELD:
    case TVAL_DRAGON_SHIELD: return 32;
    case TVAL_CLOAK: return 31;
    case TVAL_SOFT_ARMOR:
    case TVAL_HARD_ARMOR:
    case TVAL_DRAGON_ARMOR: return 30;
    case TVAL_LIGHT: return 29;
    case TVAL_AMULET: return 28;
    case TVAL_RING: return inventory[27].kind ? 26 : 27;
    default: return -1;
    }
}

int add_object_to_pack(const object_instance *object)
{
    if (object->kind == 0 || player->pack_count > INVENTORY_PACK_SLOTS) return -1;
    int slot = 0;
    while (slot <= INVENTORY_OVERFLOW_SLOT && inventory[slot].kind) slot++;
    if (slot > INVENTORY_OVERFLOW_SLOT) return -1;
    object_instance &o = inventory[slot];
    copy_object_record(&o, object);
    o.next_in_pile = 0;
    o.held_by_monster = 0;
    o.y = o.x = 0;
    o.marked = 0;
    player->pack_weight += o.number * o.weight;
    player->pack_count++;
    player->pending_update |= UPDATE_BONUSES;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK;
    return slot;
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

// Stand-ins until the pack is rebuilt: the charge sharing and the floor counts already
// behave as the pack will, but no count is told yet.
void split_stack_charges(object_instance *source, object_instance *dest, int count)
{
    if (!is_device_tval(source->tval) || source->number == 0) return;
    dest->pval = static_cast<std::int16_t>(count * source->pval / source->number);
    const bool keeps_items = count < source->number;
    if (keeps_items) source->pval = static_cast<std::int16_t>(source->pval - dest->pval);
    if (source->tval == TVAL_ROD && source->timeout > 0) {
        dest->timeout = std::min(source->timeout, dest->pval);
        if (keeps_items) source->timeout = static_cast<std::int16_t>(source->timeout - dest->timeout);
    }
}

void shrink_stack_charges(object_instance *object, int count)
{
    if (!is_device_tval(object->tval) || count >= object->number || object->number == 0) return;
    object->pval = static_cast<std::int16_t>(object->pval - count * object->pval / object->number);
}

void change_floor_item_count(int object, int delta)
{
    if (!object_list || object <= 0 || object >= object_high_mark || object_list[object].kind == 0) return;
    object_instance &o = object_list[object];
    o.number = static_cast<byte>(std::clamp(o.number + delta, 0, 255));
}

void remove_empty_floor_item(int object)
{
    if (!object_list || object <= 0 || object >= object_high_mark) return;
    if (object_list[object].kind != 0 && object_list[object].number == 0) destroy_object_by_index(object);
}

// Tells nothing yet.
void show_floor_item_count(int) {}
