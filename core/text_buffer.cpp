// The gap text buffer: inserting at the cursor and copying the text out. Text
// is Shift-JIS, so no cut ever leaves half of a double-byte character.
#include "core/text_buffer.h"

#include <cstring>

#include "core/memory.h"
#include "core/string_routines.h"

void init_text_buffer(text_buffer *buffer, const char *text, std::size_t size)
{
    if (size == 0) size = 1;   // always room for the terminator
    buffer->storage = static_cast<char *>(allocate_zeroed_memory(size));
    buffer->capacity = static_cast<std::uint32_t>(size - 1);
    std::size_t length = text ? sjis_whole_prefix(text, buffer->capacity) : 0;
    if (length) std::memcpy(buffer->storage, text, length);
    buffer->cursor = static_cast<std::uint32_t>(length);
    buffer->gap = buffer->capacity - buffer->cursor;
}

void free_text_buffer(text_buffer *buffer)
{
    if (!buffer) return;
    buffer->storage = static_cast<char *>(release_memory(buffer->storage));
    buffer->cursor = buffer->gap = buffer->capacity = 0;
}

int insert_char_in_text_buffer(text_buffer *buffer, char byte)
{
    if (buffer->gap == 0) return 0;
    buffer->storage[buffer->cursor++] = byte;
    buffer->gap--;
    return 1;
}

int insert_text_in_text_buffer(text_buffer *buffer, const char *text, int max)
{
    int stored = 0;
    while (*text) {
        std::size_t step = sjis_char_length(text);
        if (step > buffer->gap) break;
        if (max >= 0 && stored + static_cast<int>(step) > max) break;
        std::memcpy(buffer->storage + buffer->cursor, text, step);
        buffer->cursor += static_cast<std::uint32_t>(step);
        buffer->gap -= static_cast<std::uint32_t>(step);
        stored += static_cast<int>(step);
        text += step;
    }
    return stored;
}

void copy_text_buffer_out(const text_buffer *buffer, char *output, std::size_t size)
{
    if (size == 0) return;
    const char *after = buffer->storage + buffer->cursor + buffer->gap;
    std::size_t after_length = buffer->capacity - buffer->cursor - buffer->gap;

    std::size_t length = buffer->cursor + after_length;
    std::size_t keep = length < size - 1 ? length : size - 1;
    std::size_t before = keep < buffer->cursor ? keep : buffer->cursor;
    if (before) std::memcpy(output, buffer->storage, before);
    if (keep > before) std::memcpy(output + before, after, keep - before);
    // A cut text must not end in a lead byte whose second byte stayed behind.
    if (keep < length) keep = sjis_cut_length(output, keep);
    output[keep] = '\0';
}
