// Guild quests. Not yet: quests cannot be taken, handed in or failed, and no quest item
// can be carried.
#include "objects/guild_quests.h"

#include <cstring>

#include "data/data_state.h"
#include "player/player_state.h"

// The lookups themselves. Quests with an active level of 0 are done and never match.
int get_quest_type_at_level(int level)
{
    if (level <= 0 || !quest_info || !game_limits) return 0;
    for (int i = 0; i < game_limits->quest_count; i++) {
        if (quest_info[i].active_level == level) return quest_info[i].quest_kind;
    }
    return 0;
}

int find_quest_at_level(int level)
{
    if (level <= 0 || !quest_info || !game_limits) return 0;
    for (int i = 0; i < game_limits->quest_count; i++) {
        if (quest_info[i].active_level == level) return i;
    }
    return 0;
}

// No quest item can be carried yet.
int find_quest_item_in_pack()
{
    return -1;
}

// Fails nothing yet.
void fail_guild_quest() {}

void clear_guild_quest()
{
    if (quest_info && game_limits && game_limits->quest_count > 0) std::memset(&quest_info[0], 0, sizeof quest_info[0]);
    player->guild_quest_level = 0;
}
