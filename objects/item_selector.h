// The item selector and the lists of the pack, the equipment and the floor, on the
// screen and in sub-windows. Only the two sub-window contents, the tester record, the
// floor list and the selector's entry are here so far. Not yet: the selector itself,
// the other lists and the tests.
#pragma once

#include "objects/object_record.h"

// What the next selector accepts: a class (0 any) and a test (null any); accept_all
// takes everything. A command sets it just before select_item, which clears it.
struct item_tester_record {
    byte tval;
    bool (*test)(const object_instance *object);
    bool accept_all;
};
extern item_tester_record item_tester;

// Asks for an object of the pack (mode 0x2), the equipment (0x1) or the floor pile
// underfoot (0x4) that the tester accepts: a slot 0..35, or minus a floor object's
// index, in *slot; false when nothing was chosen. Not yet: nothing is ever chosen; the
// failure text is shown and the tester cleared.
bool select_item(int *slot, const char *prompt, const char *failure, int mode);

// Lists the floor objects over the map from row 1, each as its letter ("a" + its place
// in the list) and its name, at the right of the screen. Not yet: every object is
// listed, without weights or the tester.
void overlay_floor_list(const int *objects, int count);

// The pack list, then the equipment list, drawn into the active terminal.
void draw_pack_window();
void draw_equipment_window();

// Sub-windows showing the pack show the equipment instead, and the other way round.
// Not yet: nothing is swapped.
void swap_pack_equipment_windows();
