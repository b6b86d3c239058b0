// The option menus, where the player turns options on and off. Only the command exists
// so far, and it does nothing yet.
#pragma once

// Shows the option menu; restores the screen on leaving.
void run_options_menu();
