// The message line: row 0 of the active terminal, where every report to the player is
// shown one after another, waiting at "-続く-" when the line is full. Shown messages
// are also logged (core/message_log.h) while a living character exists.
#pragma once

#include "core/types.h"

struct message_line_state_record {
    int column;          // column after the last message on row 0
    byte text_on_line;   // the line holds messages the player has not yet confirmed;
                         // clearing it lets the next message overwrite the line silently
};

// write_message_line with type 0.
void show_message(const char *text);
// Formats into 1024 bytes, then show_message.
void show_message_format(const char *format, ...);
// Plays the type's sound, then write_message_line with it. unused is ignored.
void show_message_of_type(int type, int unused, const char *text);
void show_message_of_type_format(int type, int unused, const char *format, ...);

// Shows text of the given type on the message line, first asking for "-続く-" when it
// does not fit after the earlier messages and splitting a text wider than the line.
// Null only settles the line (the prompt when it holds text, then an empty line).
// Each text shown is handed to game_hooks.message_shown first.
void write_message_line(int type, const char *text);

// Draws "-続く-" at column of row 0 and waits for ESC, space, Enter or (with
// "quick_messages") any key, unless "auto_more" is on; then blanks row 0.
void show_more_prompt(int column);

// When the line holds text: "-続く-" after it, wait, and clear the line.
void settle_message_line();

// place_cursor with the arguments in column, row order.
void set_cursor_row_col(int row, int col);

// True when the next key comes from the player: no keymap text is pending and, while a
// macro action is being read, only when check_marker is set and the next queued key is
// the end-of-macro marker (peeked, not taken).
bool is_direct_key_input(bool check_marker);
