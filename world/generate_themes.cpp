// Monster themes. Not yet: no theme has a filter or a name; every race passes, and
// each choice gives theme 0.
#include "world/generate_themes.h"

#include "world/depth_allocation.h"


bool accept_theme_race(int, int) { return true; }

// Puts no filter in force yet: every race may be drawn.
void select_theme_race_filter(int) { remove_race_filter(); }

int choose_monster_room_theme(int) { return 0; }
int choose_monster_nest_theme(int) { return 0; }
int choose_level_theme(int) { return 0; }
