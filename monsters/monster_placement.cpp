// Monster placement. Not yet: no monster is ever placed (every spawn says false), so a
// level is built without monsters. The player's arrival on a grid is complete.
#include "monsters/monster_placement.h"

#include "player/player_state.h"
#include "world/world_state.h"

bool spawn_monster_with_company(int y, int x, int race, bool asleep, bool with_group)
{
    (void)y;
    (void)x;
    (void)race;
    (void)asleep;
    (void)with_group;
    return false;
}

bool spawn_random_monster_at(int y, int x, bool asleep, bool with_group)
{
    (void)y;
    (void)x;
    (void)asleep;
    (void)with_group;
    return false;
}

bool spawn_monster_far_from_player(int distance, bool asleep)
{
    (void)distance;
    (void)asleep;
    return false;
}

bool put_player_at_grid(int y, int x)
{
    if (y < 0 || x < 0 || y >= LEVEL_MAX_HEIGHT || x >= LEVEL_MAX_WIDTH) return false;
    if (level_map.monster_index[y][x] > 0) return false;
    // The grid left behind no longer holds the player.
    const int old_y = player->grid_y, old_x = player->grid_x;
    if (old_y >= 0 && old_x >= 0 && old_y < LEVEL_MAX_HEIGHT && old_x < LEVEL_MAX_WIDTH &&
        level_map.monster_index[old_y][old_x] < 0) {
        level_map.monster_index[old_y][old_x] = 0;
    }
    player->grid_y = static_cast<std::int16_t>(y);
    player->grid_x = static_cast<std::int16_t>(x);
    level_map.monster_index[y][x] = -1;
    return true;
}
