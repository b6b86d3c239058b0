// The terminal hooks of every window: text runs (at once, or character by character
// centred in the cells with Shift-JIS pairs, blocks and the mirrored backslash),
// tiles with their masks, the cursor frame, erasing and clearing, and the actions by
// which the core waits for window messages, rings the bell, plays sounds and sleeps.
// Also the whole-level map: the entire level scaled into the main window.
#pragma once

#include "core/terminal.h"
#include "frontend/win/win_state.h"

// Puts this unit's hooks in the terminal's slots (activate and destroy stay empty).
void install_window_hooks(terminal *t);

// The menu's level map: with tiles in force, the level's tile grids drawn scaled into
// the main window until a key is pressed; then the terminal again.
void show_whole_level_map();

// Draws the level map into the window (while its map mode is set).
void draw_whole_level_map(window_record *r);
