// The spell lists and casting.
#include "magic/spell_lists.h"

// Not yet: the sub-window is left as it is.
void show_book_in_window(int) {}
