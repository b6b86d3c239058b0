// Word-wrapped text output shared by the information screens and the text files the
// game writes: one interface with two targets, the screen (from the cursor) and an
// open text file. Owns text_wrap_settings (declared in core/core_state.h).
#pragma once

#include <cstdio>

#include "core/types.h"

// A file line holds at most WRAP_FILE_LINE_LIMIT - indent bytes, one more when it
// ends in a double-byte character; the buffer keeps room to spare and the terminator.
constexpr int WRAP_FILE_LINE_LIMIT = 75;
constexpr int WRAP_LINE_BUFFER_SIZE = 80;
constexpr int WRAP_MAX_INDENT = 70;

typedef void (*text_output_routine)(byte attr, const char *text);

// Callers that write wrapped text set the hook, margin, indent and file before writing
// and put back what they found afterwards.
struct text_wrap_settings_record {
    text_output_routine text_output_hook;  // emit_wrapped_on_screen or emit_wrapped_into_file
    int wrap_margin;                       // screen width used; 0 (or too wide) means the terminal's
    int wrap_indent;                       // left indent of every line after a break, 0..WRAP_MAX_INDENT
    std::FILE *wrap_file;                  // the file target's open text file
    char wrap_line[WRAP_LINE_BUFFER_SIZE]; // the file line being gathered (not terminated)
    int wrap_cursor;                       // bytes gathered in wrap_line
    int wrap_last_break;                   // where the line may be cut, -1 none
    byte wrap_after_double;                // the previous character was double-byte
};

// Pass the text to the current target.
void write_wrapped_colored_text(byte attr, const char *text);
void write_wrapped_text(const char *text);

// The screen target: writes from the terminal cursor, breaking lines before the last
// column of the wrap width; Japanese breaks between characters except before one that
// may not begin a line, English words move down whole, '(' stays with the next word.
void emit_wrapped_on_screen(byte attr, const char *text);

// The file target (attr is not used): gathers lines and writes each with the indent
// when it is full or at '\n'; the last line reaches the file only with a final '\n'.
void emit_wrapped_into_file(byte attr, const char *text);

// Sends the text output to the open file from a fresh line (the margin and indent are
// left as they are). The caller saves text_wrap_settings first and puts them back.
void send_wrapped_output_to_file(std::FILE *file);
