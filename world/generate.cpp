// Level generation. Not yet: no town, rooms, tunnels, stairs, monsters or objects.
#include "world/generate.h"

#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "world/world_state.h"

bool level_feeling_known = false;

// Makes one empty room walled with permanent rock, the player in its middle, so that play
// can go on at any depth.
void generate_new_level()
{
    clear_level_map();
    monster_high_mark = 1;
    monster_live_count = 0;
    object_high_mark = 1;
    object_live_count = 0;
    level_feeling_known = false;
    player->level_height = TOWN_HEIGHT;
    player->level_width = TOWN_WIDTH;
    for (int y = 0; y < TOWN_HEIGHT; y++) {
        for (int x = 0; x < TOWN_WIDTH; x++) {
            bool edge = y == 0 || x == 0 || y == TOWN_HEIGHT - 1 || x == TOWN_WIDTH - 1;
            set_grid_feature(y, x, edge ? FEAT_PERMANENT_LAST : FEAT_FLOOR);
        }
    }
    player->grid_y = TOWN_HEIGHT / 2;
    player->grid_x = TOWN_WIDTH / 2;
    level_map.monster_index[player->grid_y][player->grid_x] = -1;
    object_level = player->dungeon_level;
    monster_level = player->dungeon_level;
    level_exists = true;
}
