// Character creation. Not yet: no birth screens, rolls, history or starting kit.
#include "player/character_creation.h"

#include <cstring>

#include "player/player_state.h"

// Makes a bare first-level character of normal speed, without asking the player anything.
void create_new_character()
{
    std::memset(player, 0, sizeof *player);
    for (auto &entry : player->spell_learn_order) entry = SPELL_ORDER_FREE;
    player->level = 1;
    player->max_level = 1;
    player->speed = 110;
    player->food = 9999;
    player->noise = 2000;
}
