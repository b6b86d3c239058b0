// Putting text on the active terminal: the stack of saved screens around overlays and
// the helpers that draw text at a row and column. Owns screen_push_depth and
// screen_busy_count.
#include "core/screen_text.h"

#include "core/core_state.h"
#include "core/message_line.h"
#include "core/terminal.h"

int screen_push_depth = 0;
int screen_busy_count = 0;

namespace {

// Wider than any terminal: blank_cells cuts a run at the right edge.
const int WHOLE_ROW = 256;

}  // namespace

void push_screen()
{
    settle_message_line();
    // Only the outermost overlay saves: an inner one draws over the outer overlay,
    // which then redraws itself.
    if (screen_push_depth == 0) save_screen_backup();
    screen_push_depth++;
    screen_busy_count++;
}

void pop_screen()
{
    settle_message_line();
    // A pop without its push restores nothing rather than driving the counts negative.
    if (screen_push_depth > 0) {
        screen_push_depth--;
        if (screen_push_depth == 0) restore_screen_backup();
    }
    if (screen_busy_count > 0) screen_busy_count--;
}

void draw_colored_text(byte attr, const char *text, int row, int col)
{
    write_text_at(col, row, -1, attr, text);
}

void draw_text(const char *text, int row, int col)
{
    draw_colored_text(TEXT_ATTR_WHITE, text, row, col);
}

void draw_colored_text_clear_rest(byte attr, const char *text, int row, int col)
{
    if (blank_cells(col, row, WHOLE_ROW) != 0) return;
    if (text && *text) write_text_at(col, row, -1, attr, text);
}

void draw_text_clear_rest(const char *text, int row, int col)
{
    draw_colored_text_clear_rest(TEXT_ATTR_WHITE, text, row, col);
}

void erase_rows_from(int row)
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    if (row < 0) row = 0;
    for (int y = row; y < height; y++) blank_cells(0, y, width);
}
