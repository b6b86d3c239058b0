// The terminal front end's screen: curses started and stopped, and the one main
// terminal of the game, whose hooks draw into the Linux terminal (CP932 text shown as
// UTF-8, two cells per double-byte character) and whose actions read the keyboard,
// ring the bell, sleep and follow a resized terminal (never below 80x24).
#pragma once

#include "core/terminal.h"

// The smallest screen the game is played on.
constexpr int TERM_MIN_COLUMNS = 80;
constexpr int TERM_MIN_ROWS = 24;

// Sets a UTF-8 character locale and starts curses on the terminal: raw keys, no echo,
// colours. null when all is well, else what is missing (a CP932 text for the player).
const char *start_curses_screen();

// Gives the terminal back as it was before; does nothing when curses is not running.
void stop_curses_screen();
bool curses_screen_started();

// Makes, hooks and selects the main terminal, as large as the screen (at most 255
// cells each way). A screen under 80x24 gets a notice until it is made larger; ESC
// there ends the program, until mark_game_started.
terminal *open_main_terminal();
// Destroys the main terminal; nothing when it was never opened.
void close_main_terminal();

// From now on a too small screen only waits: ESC no longer ends the program.
void mark_game_started();

// A box titled "警告！" over the screen with the CP932 text, until a key is pressed;
// the screen is then as it was.
void show_screen_warning(const char *text);
