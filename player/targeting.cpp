// Targeting and looking. Not yet: no target is ever set, and the commands do nothing.
#include "player/targeting.h"

#include "player/player_state.h"

// Does nothing yet: shows nothing and uses no energy.
void target_command() {}

// Does nothing yet: shows nothing and uses no energy.
void look_command() {}

// Only clears the target: no monster can be targeted yet.
void set_monster_target(int monster)
{
    (void)monster;
    player->target_set = 0;
    player->target_monster = 0;
    player->target_y = 0;
    player->target_x = 0;
}
