// The level's object list: its storage and the walk along a pile.
#include "objects/object_list.h"

#include "player/player_state.h"
#include "world/world_state.h"

object_instance *object_list = nullptr;
std::int16_t object_high_mark = 1;
std::int16_t object_live_count = 0;

int get_first_object_at_grid(int y, int x)
{
    if (!check_grid_in_level(y, x)) return 0;
    return level_map.object_index[y][x];
}

int get_next_object_in_pile(int object)
{
    if (!object_list || object <= 0 || object >= object_high_mark) return 0;
    return object_list[object].next_in_pile;
}
