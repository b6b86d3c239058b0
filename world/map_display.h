// The map panel of the main window: where a level grid appears on the screen.
// Only what other units already need is here so far.
#pragma once

// Places the cursor on the grid's cell when the grid lies inside the shown panel.
void move_cursor_to_grid(int y, int x);
