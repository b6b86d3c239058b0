// The menu bar of the main window: its items enabled and marked as the program's state
// allows, and its commands: New and Open (which run the whole game), Save and Exit,
// the windows' switches, fonts and cell sizes, tiles, sound, priority, the level map,
// the wallpaper and the help file.
#pragma once

#include <windows.h>

// On WM_INITMENU.
void update_menu_state(HMENU menu);

// On WM_COMMAND; refused commands show their text in a warning box.
void run_menu_command(int command);

// Exit and the close box: during a game with a character, save and end, refused with
// the text while the game does not wait for a command; otherwise end at once.
void close_program(const char *busy_refusal);

// Opens the help file of that name in the help folder of "xtra" with the system's help
// viewer, or warns that it is missing.
void open_help_file(const char *name);
