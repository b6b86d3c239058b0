// Screen dumps: the text snapshot "dump.txt" of the user folder shown again, and the
// main window written out as an HTML page.
#pragma once

#include <cstdio>

#include "core/types.h"

// Shows the screen kept in "dump.txt" until the message is seen; nothing without one.
void show_saved_screen_dump();

// Asks for a file name ("dump.html" offered) and writes the screen to it as HTML.
void ask_and_save_html_dump();

// Writes the main window as HTML to the file of that plain name in the user folder,
// asking before an existing file is replaced: 0, or -1 (with a message) when the name is
// refused, the player declines or the file cannot be written.
int write_html_screen_dump(const char *name);

// The character as HTML text: "&", "<" and ">" escaped, anything else as it is.
void html_escape_char(std::FILE *file, char ch);

// The colour and character of a main-window cell as a dump shows it: the map in the
// data files' own colours and symbols, picture cells and unknown colours as white blanks.
void get_dump_cell(int row, int col, byte *attr, char *ch);
