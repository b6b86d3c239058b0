// Editor menus. Not yet: every command here does nothing.
#include "records/editor_menus.h"

// Does nothing yet: shows nothing and uses no energy.
void run_macro_menu() {}

// Does nothing yet: shows nothing and uses no energy.
void run_visuals_menu() {}

// Does nothing yet: shows nothing and uses no energy.
void run_colors_menu() {}
