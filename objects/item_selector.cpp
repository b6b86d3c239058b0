// The item selector and the object lists.
#include "objects/item_selector.h"

// Not yet: the sub-windows are left as they are.
void draw_pack_window() {}
void draw_equipment_window() {}
