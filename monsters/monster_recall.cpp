// The recall text of a monster kind.
#include "monsters/monster_recall.h"

// Not yet: the sub-window is left as it is.
void show_monster_recall_in_window(int) {}
