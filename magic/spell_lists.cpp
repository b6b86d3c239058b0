// The spell lists and casting.
#include "magic/spell_lists.h"

#include "core/message_line.h"

// Not yet: the sub-window is left as it is.
void show_book_in_window(int) {}

// Not yet: the name tables do not exist, so every spell is named by the empty text.
const char *get_spell_name(int, int) { return ""; }

// Not yet: the spell tables do not exist, so the list is not drawn.
void show_book_spell_menu(const object_instance *) { show_message("呪文の一覧はまだ見られない。"); }
