// Map locator and symbol identification. Not yet: both commands do nothing.
#include "player/map_locator.h"

// Does nothing yet: shows nothing and uses no energy.
void locate_map_command() {}

// Does nothing yet: shows nothing and uses no energy.
void identify_symbol_command() {}
