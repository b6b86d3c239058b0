// Option menus. Not yet: no menu is shown.
#include "records/option_menus.h"

// Does nothing yet: shows nothing and uses no energy.
void run_options_menu() {}
