// Preference files: the one-letter line language that sets visuals, colours, macros,
// keymaps, options, sub-window flags, message colours, squelch settings and
// autoinscriptions; the reader of a file with its conditions and includes; the pair
// of copies (shipped, then the player's); and the command menu file "menu.prf".
// Owns tval_color_table and macro_action_buffer.
#pragma once

#include <cstddef>

#include "core/types.h"

constexpr int TVAL_COLOR_COUNT = 128;
constexpr std::size_t MACRO_ACTION_SIZE = 1024;

// Nested files a preference or menu file may open through includes, itself counted.
constexpr int PREF_INCLUDE_DEPTH = 8;

// The work of one load over all its includes: files opened and lines read. Includes
// that fan out (every file naming several others) would otherwise read without end
// within the depth; the largest files the editors write hold a few thousand lines.
constexpr int PREF_LOAD_FILE_LIMIT = 256;
constexpr int PREF_LOAD_LINE_LIMIT = 100000;

// The most fields a line splits into: a trigger template, its modifier characters
// and one name per modifier.
constexpr int PREF_MAX_FIELDS = 14;

// The colour of each tval in object lists (tval mod 128).
extern byte tval_color_table[TVAL_COLOR_COUNT];

// The current action: raw keys that the next macro or keymap made receives ("A:"
// lines and the macro editor).
extern char macro_action_buffer[MACRO_ACTION_SIZE];

// Cuts text in place at ':' and '/' into at most maximum fields (the last takes the
// rest of the line); a backslash makes the next character ordinary, 'x' and '\x' are
// quoted characters, and a Shift-JIS character is always ordinary. The number of
// fields found.
int split_pref_fields(char *text, int maximum, char **fields);

// Applies one line other than a condition or an include: 0, or the line's error
// number (1, or the colour setter's result for "M:"). The line is changed in place.
int apply_pref_line(char *line);

// Reads one preference file: -1 when it cannot be opened, else 0, or the error
// number of the first broken line. Every broken line is reported with its line
// number (from 0) and the rest of the file still applies.
int read_pref_file(const char *path);

// Reads the file of that plain name from the pref folder, then, unless that copy had
// a broken line (whose error number is returned), from the user folder. The user
// copy's result, except that a missing user copy leaves the pref copy's: 0 when at
// least one copy was read without error, -1 when neither exists or the name is not
// a plain file name.
int load_pref_file(const char *name);

// Removes backslashes in place, each keeping the byte after it; Shift-JIS characters
// are copied whole.
void unescape_menu_text(char *text);

// Fills command_menu_table from the file of that plain name in the user folder, else
// in the pref folder: 0, or -1 when neither can be opened.
int load_command_menu_file(const char *name);
