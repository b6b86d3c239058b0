// Putting text on the active terminal: the stack of saved screens that overlays push
// and pop, and the helpers that draw text at a row and column or erase rows.
// Owns screen_push_depth and screen_busy_count (declared in core/core_state.h).
#pragma once

#include "core/types.h"

constexpr byte TEXT_ATTR_WHITE = 1;    // the colour of plain screen text
constexpr byte TEXT_ATTR_YELLOW = 11;  // default text offered by the line editor

// Settles the message line, then saves the screen when no overlay is open yet.
// Every push_screen has its pop_screen.
void push_screen();
// Settles the message line; the outermost pop restores the screen saved by the push.
void pop_screen();

// Writes the whole text at (row, col) in attr.
void draw_colored_text(byte attr, const char *text, int row, int col);
void draw_text(const char *text, int row, int col);

// Blanks from (row, col) to the end of the row, then writes the text there.
void draw_colored_text_clear_rest(byte attr, const char *text, int row, int col);
// The same in white; an empty text only clears.
void draw_text_clear_rest(const char *text, int row, int col);

// Blanks every row from row to the last one of the terminal.
void erase_rows_from(int row);
