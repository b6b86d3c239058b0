// A gap text buffer: text before a cursor, a gap of free room, and any text after
// it. The squelch menus build their lines in one.
#pragma once

#include <cstddef>
#include <cstdint>

struct text_buffer {
    std::uint32_t cursor;     // bytes before the gap
    std::uint32_t gap;        // free room at the cursor
    std::uint32_t capacity;   // room for text: the storage size less the terminator
    char *storage;
};

// Makes zeroed storage of size bytes and puts text (null for none) before the
// cursor; a text longer than the room is cut at a character boundary.
void init_text_buffer(text_buffer *buffer, const char *text, std::size_t size);
void free_text_buffer(text_buffer *buffer);

// 1 when the byte was stored at the cursor, 0 when the gap is used up.
int insert_char_in_text_buffer(text_buffer *buffer, char byte);

// Stores bytes of text until its end, the gap's end or max bytes (-1 for no
// limit); a double-byte character goes in whole or not at all. Returns the
// number of bytes stored.
int insert_text_in_text_buffer(text_buffer *buffer, const char *text, int max);

// The text without the gap, at most size - 1 bytes of whole characters, terminated.
void copy_text_buffer_out(const text_buffer *buffer, char *output, std::size_t size);
