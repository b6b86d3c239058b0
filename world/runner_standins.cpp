// Stand-ins for routines and records of units that do not offer them yet (see the
// header): the least that lets the game runner and the dispatcher play on.
#include "world/runner_standins.h"

#include "monsters/monster_list.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

// Holds the inventory array and keeps it in step with the player's record: a count change adjusts
// pack_weight, a removal adjusts pack_count or equipment_count, and both raise pending flags
// instead of recalculating here. They are separate steps, so an object whose count reaches 0 keeps
// its slot until remove_empty_pack_item is called.
void swap_pack_equipment_windows() {}

void generate_random_artifacts(std::uint32_t seed, bool rebuild)
{
    (void)seed;
    (void)rebuild;
}

char ghost_name[GHOST_NAME_SIZE] = "";

object_instance inventory[INVENTORY_SLOTS];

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
    // Uses the clamped count, before o.number is overwritten: 3 objects of weight 50 with delta -5
    // take off 150, not 250.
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
        // The last copy reads the overflow slot, which is then emptied so that its object is not
        // held twice.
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
