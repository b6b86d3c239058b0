// The spell lists and casting.
#include "magic/spell_lists.h"

// Not yet: the sub-window is left as it is.
void show_book_in_window(int) {}

// Not yet: the name tables do not exist, so every spell is named by the empty text.
const char *get_spell_name(int, int) { return ""; }
