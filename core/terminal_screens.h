// Screen images and dirty marking shared by the terminal's own units (the cell
// writes, the refresh and the key ring). Nothing outside core/terminal*.cpp uses it.
#pragma once

#include "core/terminal.h"

// A screen of width x height cells: all five planes zeroed, cursor fields 0. Every
// plane has one byte beyond its last cell, so a text hook may read the byte after a
// run that ends in the bottom-right cell.
terminal_screen *allocate_screen_planes(int width, int height);

// Frees a screen made by allocate_screen_planes (nothing for null); returns null.
terminal_screen *free_screen_planes(terminal_screen *screen);

// Copies the overlapping width and height of all five planes and the four cursor fields.
void copy_screen_planes(terminal_screen *to, int to_width, int to_height,
                        const terminal_screen *from, int from_width, int from_height);

// Every row of t dirty over its whole width.
void mark_every_row_dirty(terminal *t);

// Sends an action to t's hook_action; -1 without one.
int send_action_to(terminal *t, int code, int value);
