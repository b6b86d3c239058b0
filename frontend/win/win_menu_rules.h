// The rules of the menu bar: which items are enabled and marked in a given state of
// the program, and which commands are refused there with which text. The menu unit
// applies them; they are kept apart so that they can be checked without Win32.
#pragma once

#include "frontend/win/win_settings.h"

// What the rules look at.
struct menu_state {
    bool front_end_ready;       // the start-up sequence has finished
    bool game_in_progress;      // New, Open or the command line started a game
    bool character_exists;
    bool waiting_for_command;   // the game waits for a command key
    bool visible[WIN_WINDOW_COUNT];
    bool bizarre[WIN_WINDOW_COUNT];
    int graphics_requested;     // 0-3
    int graphics_mode;          // the mode in force
    bool big_tile;
    bool sound_requested;
    bool low_priority;
    bool wallpaper_on;
};

struct menu_item_state {
    int id;
    bool enabled;
    bool checked;
};

// Every item of the menu bar; MENU_ITEM_COUNT entries.
constexpr int MENU_ITEM_COUNT = 4 + 8 * 7 + 4 + 2 + 5 + 1;
void list_menu_item_states(const menu_state &state, menu_item_state items[MENU_ITEM_COUNT]);

// The text (CP932) with which the command is refused in that state; null when it may run.
const char *find_menu_refusal(int command, const menu_state &state);
