// The map locator and the symbol identification command. Only the commands exist so
// far; neither acts yet.
#pragma once

// Scrolls the map panel around the level until a key ends it; takes no time.
void locate_map_command();
// Tells what a symbol on the map stands for; takes no time.
void identify_symbol_command();
