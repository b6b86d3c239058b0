// Monster turns. Not yet: no timers, no waking, no spells and no moves.
#include "monsters/monster_turn.h"

#include "monsters/monster_list.h"
#include "player/player_state.h"

// Monsters only spend the energy of their turns: they do nothing with them yet.
void run_monster_turns(int minimum_energy)
{
    if (!monster_list) return;
    for (int i = monster_high_mark - 1; i >= 1; i--) {
        if (player->leaving_level) return;
        monster_instance &m = monster_list[i];
        if (m.race == 0 || m.energy < minimum_energy || m.energy < 100) continue;
        m.energy = static_cast<byte>(m.energy - 100);
    }
}
