// The map panel of the main window: where a level grid appears on the screen.
#include "world/map_display.h"

#include "core/terminal.h"
#include "player/player_state.h"

// The map starts below the message line and right of the side panel.
static const int MAP_SCREEN_ROW = 1;
static const int MAP_SCREEN_COL = 13;

void move_cursor_to_grid(int y, int x)
{
    // Big-tile mode (two cells per grid) is not drawn yet: one cell per grid.
    int width = 0, height = 0;
    if (query_terminal_size(&width, &height) != 0) return;
    int row = y - player->panel_row;
    int col = x - player->panel_col;
    if (row < 0 || row > height - 3) return;
    if (col < 0 || col > width - 14 - 1) return;
    place_cursor(MAP_SCREEN_COL + col, MAP_SCREEN_ROW + row);
}
