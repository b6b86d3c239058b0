// The eight windows of the Windows program, each showing one terminal: the main window
// with the menu bar and seven sub-windows whose contents the game chooses. Their
// creation from the settings, their sizes kept in step with their terminals, keys
// turned into the game's keys, painting, and the two window procedures.
#pragma once

#include <windows.h>

#include "frontend/win/win_state.h"

// Defaults, the settings file, fonts, the windows and their terminals, the palette,
// the cursor and block brushes.
void set_up_windows();

// The window's outer size for its columns, rows, cell size and borders (at least one
// column and one row); an existing window's position is read back too.
void compute_window_size(window_record *r);
// Gives the window that outer size where it stands, and redraws it.
void apply_window_size(window_record *r);

// Cell sizes changed (kept within 1 to CELL_SIZE_MAX): the window takes its new size.
void resize_window_for_cells(window_record *r);

// Shows or hides sub-window i (1-7); a window being shown is redrawn whole.
void show_sub_window(int i, bool show);

// Redraws the whole window: the level map in map mode, else its terminal.
void repaint_window(window_record *r);

// Puts the bytes in the main terminal's key ring, whichever terminal is active.
void queue_key_bytes(const char *bytes, int n);

// The window record of the active terminal; the main window's when none is active.
window_record *active_window_record();

// Destroys the windows 7 down to 0 with their fonts and terminals.
void destroy_windows();

LRESULT CALLBACK main_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK sub_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
