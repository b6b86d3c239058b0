// Running: the character moves step after step along a corridor or a wall until
// something worth stopping for appears. Only what other units call so far.
#pragma once

// Starts a run in a direction.
void start_running_command();
// With a direction starts a run; with 0 takes the next step of the run under way.
void advance_run(int direction);
