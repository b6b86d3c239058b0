// The item selector and the lists of the pack, the equipment and the floor, on the
// screen and in sub-windows. Only the two sub-window contents are here so far. Not
// yet: the selector, its lists and its tests.
#pragma once

// The pack list, then the equipment list, drawn into the active terminal.
void draw_pack_window();
void draw_equipment_window();
