// Small commands. Not yet: every command here does nothing.
#include "records/small_commands.h"

// Does nothing yet: shows nothing and uses no energy.
void redraw_whole_screen() {}

// Does nothing yet: shows nothing and uses no energy.
void browse_character_sheet() {}

// Does nothing yet: shows nothing and uses no energy.
void enter_pref_line() {}

// Does nothing yet: shows nothing and uses no energy.
void show_version() {}

// Does nothing yet: shows nothing and uses no energy.
void show_level_feeling() {}

// Does nothing yet: shows nothing and uses no energy.
void announce_player_ghost() {}

// Does nothing yet: shows nothing and uses no energy.
void show_quest_status() {}
