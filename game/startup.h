// The game's start-up sequence: what runs once after the front end has set up its
// screen and the lib folders. It fills the core services' hooks up to the game, shows
// the news, makes sure the score file exists, loads every data file, makes the global
// arrays and the allocation tables and reads the start-up preference file. Its
// clean-up is game/cleanup.h.
#pragma once

#include "game/cleanup.h"

// The start-up sequence; 0. Ends the program through the quit routine on a failure.
int init_game_data();

// Clears the level arrays and makes the object and monster lists, the monster memory,
// the stores, the macro table, the interned strings, the auto-inscription table and
// the message log; builds the view tables, puts every option at its default and
// clears the sub-window contents. 0.
int init_other_arrays();

// The news screen: "news.txt" of the file folder, line by line from the top of the
// blanked main terminal, as many lines as it has rows. Ends the program with the lib
// hint when the file cannot be opened.
void show_news_screen();

// Erases row 23 of the main terminal and writes the text there from column 20 in
// white, then refreshes: the progress of the start-up.
void show_startup_note(const char *text);

// Ends the program with the text, a blank line and the hint that the "lib" folder
// is missing or broken.
[[noreturn]] void quit_with_lib_hint(const char *text);

// Empty the auto-inscription table, and make it anew with no entries.
void free_auto_inscription_list();
void allocate_auto_inscription_list();
