// Monsters and the player on the grids of the level: entering it from a prepared record,
// trading grids, the player's own arrival, and objects passing into a monster's load.
#include "monsters/monster_grid_moves.h"

#include <cstdint>

#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "monsters/monster_visibility.h"
#include "objects/floor_piles.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

constexpr int ALIVE_LIMIT = 255;   // the race's alive count is a byte

bool is_in_level_map(int y, int x) { return y >= 0 && x >= 0 && y < LEVEL_MAX_HEIGHT && x < LEVEL_MAX_WIDTH; }

// The occupant index now standing on (y, x) takes that grid as its own.
void settle_occupant(int occupant, int y, int x)
{
    if (occupant > 0) {
        monster_instance &m = monster_list[occupant];
        m.y = static_cast<byte>(y);
        m.x = static_cast<byte>(x);
        refresh_monster_visibility(occupant, true);
    } else if (occupant < 0) {
        player->grid_y = static_cast<std::int16_t>(y);
        player->grid_x = static_cast<std::int16_t>(x);
        player->pending_update |= UPDATE_PANEL | UPDATE_VIEW | UPDATE_MONSTER_DISTANCES;
        player->pending_window |= WINDOW_OVERVIEW;
    }
}

}  // namespace

int put_monster_copy_at_grid(int y, int x, const monster_instance *prepared)
{
    if (!prepared || !monster_list) return 0;
    if (!check_grid_in_level(y, x) || level_map.monster_index[y][x] != 0) return 0;
    const int index = claim_monster_slot();
    if (index == 0) return 0;
    level_map.monster_index[y][x] = static_cast<std::int16_t>(index);
    monster_instance &m = monster_list[index];
    m = *prepared;
    m.y = static_cast<byte>(y);
    m.x = static_cast<byte>(x);
    refresh_monster_visibility(index, true);
    monster_entry *race = lookup_monster_race(m.race);
    if (race) {
        if (race->flags[0] & RF1_ATTR_MULTI) monster_shimmer_pending = true;
        if (race->flags[1] & RF2_MULTIPLY) breeder_count++;
        if (race->alive < ALIVE_LIMIT) race->alive++;
    }
    return index;
}

void exchange_grid_occupants(int y1, int x1, int y2, int x2)
{
    if (!check_grid_in_level(y1, x1) || !check_grid_in_level(y2, x2)) return;
    const int first = level_map.monster_index[y1][x1];
    const int second = level_map.monster_index[y2][x2];
    if ((first > 0 || second > 0) && !monster_list) return;
    level_map.monster_index[y1][x1] = static_cast<std::int16_t>(second);
    level_map.monster_index[y2][x2] = static_cast<std::int16_t>(first);
    settle_occupant(first, y2, x2);
    settle_occupant(second, y1, x1);
    redraw_grid(y1, x1);
    redraw_grid(y2, x2);
}

bool put_player_at_grid(int y, int x)
{
    if (!is_in_level_map(y, x)) return false;
    if (level_map.monster_index[y][x] > 0) return false;
    // A grid left behind that still names the player would show a second player there.
    const int old_y = player->grid_y, old_x = player->grid_x;
    if (is_in_level_map(old_y, old_x) && level_map.monster_index[old_y][old_x] < 0) {
        level_map.monster_index[old_y][old_x] = 0;
    }
    player->grid_y = static_cast<std::int16_t>(y);
    player->grid_x = static_cast<std::int16_t>(x);
    level_map.monster_index[y][x] = -1;
    return true;
}

int give_object_to_monster(int monster, const object_instance *object)
{
    if (!object || object->kind == 0 || !monster_list || !object_list) return 0;
    if (monster <= 0 || monster >= monster_high_mark || monster_list[monster].race == 0) return 0;
    monster_instance &m = monster_list[monster];

    // A load never holds more objects than the list does, however its links were left.
    int guard = object_high_mark;
    for (int o = m.first_object; o > 0 && o < object_high_mark && guard-- > 0; o = get_next_object_in_pile(o)) {
        object_instance &carried = object_list[o];
        if (&carried == object) return o;
        if (test_objects_stack(&carried, object)) {
            merge_object_stacks(&carried, object);
            return o;
        }
    }

    const int index = claim_object_slot();
    if (index == 0) return 0;
    object_instance &copy = object_list[index];
    copy_object_record(&copy, object);
    copy.y = 0;
    copy.x = 0;
    copy.marked = 0;
    copy.held_by_monster = static_cast<std::int16_t>(monster);
    copy.next_in_pile = m.first_object;
    m.first_object = static_cast<std::int16_t>(index);
    return index;
}
