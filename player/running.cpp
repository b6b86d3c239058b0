// Running. Not yet: no run ever starts.
#include "player/running.h"

#include "player/player_state.h"

// Does nothing yet: shows nothing and uses no energy.
void start_running_command() {}

// Ends any run at once without a step: running does not exist yet.
void advance_run(int direction)
{
    (void)direction;
    player->run_steps = 0;
}
