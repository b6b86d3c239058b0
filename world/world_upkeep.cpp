// World upkeep. Not yet: the clockwork of every tenth game turn, and the ironman-only
// removals.
#include "world/world_upkeep.h"

#include "player/player_state.h"
#include "world/world_state.h"

// Only lets the player's noise die down; nothing of the tenth-turn clockwork runs yet.
void run_world_upkeep()
{
    int lowered = player_noise - 400;
    if (lowered < player->noise) lowered = player->noise;
    if (lowered < player_noise) player_noise = static_cast<std::int16_t>(lowered);
}

// Removes nothing yet.
void remove_ironman_only_egos() {}

// Removes nothing yet.
void remove_ironman_only_kinds() {}
