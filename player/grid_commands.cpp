// Commands on grids. Not yet: every command here does nothing and takes no time.
#include "player/grid_commands.h"

// Does nothing yet: shows nothing and uses no energy.
void go_up_stairs_command() {}

// Does nothing yet: shows nothing and uses no energy.
void go_down_stairs_command() {}

// Does nothing yet: shows nothing and uses no energy.
void search_once_command() {}

// Does nothing yet: shows nothing and uses no energy.
void toggle_search_mode_command() {}

// Does nothing yet: shows nothing and uses no energy.
void open_command() {}

// Does nothing yet: shows nothing and uses no energy.
void close_command() {}

// Does nothing yet: shows nothing and uses no energy.
void tunnel_command() {}

// Does nothing yet: shows nothing and uses no energy.
void disarm_command() {}

// Does nothing yet: shows nothing and uses no energy.
void bash_command() {}

// Does nothing yet: shows nothing and uses no energy.
void jam_door_command() {}

// Does nothing yet: shows nothing and uses no energy.
void alter_grid_command() {}
