// Stand-ins for routines and records of units that do not offer them yet (see the
// header): the least that lets the game runner and the dispatcher play on.
#include "world/runner_standins.h"

#include "monsters/monster_list.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

void swap_pack_equipment_windows() {}

void generate_random_artifacts(std::uint32_t seed, bool rebuild)
{
    (void)seed;
    (void)rebuild;
}

void compress_monster_list(int n)
{
    (void)n;
}

// Ghost memories and bones are not reset: there are no ghosts yet.
void clear_monster_list()
{
    if (monster_list) {
        for (int i = monster_high_mark - 1; i >= 1; i--) {
            monster_instance &m = monster_list[i];
            if (m.race == 0) continue;
            if (monster_info && game_limits && m.race < game_limits->monster_count && monster_info[m.race].alive > 0) {
                monster_info[m.race].alive--;
            }
            if (m.y < LEVEL_MAX_HEIGHT && m.x < LEVEL_MAX_WIDTH && level_map.monster_index[m.y][m.x] == i) {
                level_map.monster_index[m.y][m.x] = 0;
            }
            m = monster_instance{};
        }
    }
    monster_high_mark = 1;
    monster_live_count = 0;
    set_monster_target(0);
    track_monster_health(0);
}

void refresh_monster_visibility(int monster, bool full)
{
    (void)monster;
    (void)full;
}

monster_memory *monster_memory_table = nullptr;

byte object_generation_mode = 0;

void compress_object_list(int count)
{
    (void)count;
}

// Unidentified artifacts are not made available again: no artifact is made yet.
void clear_object_list()
{
    if (object_list) {
        for (int i = object_high_mark - 1; i >= 1; i--) {
            object_instance &o = object_list[i];
            if (o.kind == 0) continue;
            if (!o.held_by_monster && o.y < LEVEL_MAX_HEIGHT && o.x < LEVEL_MAX_WIDTH &&
                level_map.object_index[o.y][o.x] == i) {
                level_map.object_index[o.y][o.x] = 0;
            }
            o = object_instance{};
        }
    }
    object_high_mark = 1;
    object_live_count = 0;
}

void destroy_objects_at_grid(int y, int x)
{
    if (!object_list || !check_grid_in_level(y, x)) return;
    // A pile is never longer than the list; the bound keeps a broken link from looping.
    int index = level_map.object_index[y][x];
    for (int steps = 0; index > 0 && index < object_high_mark && steps < object_high_mark; steps++) {
        int next = object_list[index].next_in_pile;
        if (object_list[index].kind != 0) object_live_count--;
        object_list[index] = object_instance{};
        index = next;
    }
    level_map.object_index[y][x] = 0;
    redraw_grid(y, x);
}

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
