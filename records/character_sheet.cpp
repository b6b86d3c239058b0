// The character sheet.
#include "records/character_sheet.h"

// Not yet: the terminal is left as it is.
void draw_character_sheet(int) {}
