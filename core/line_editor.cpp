// The one-line text editor under every text prompt. The old contents are offered in
// yellow; Enter keeps them and the first other key starts afresh. A Shift-JIS
// character is typed, kept and taken back as one.
#include "core/line_editor.h"

#include <cstring>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"

namespace {

const int FIELD_END_COLUMN = 80;
const char BAD_EDIT_KEY_TEXT[] = "不当な編集キー!";

// Start of the character that ends at position (the pair's first byte for a pair).
int previous_character_start(const char *text, int position)
{
    int start = 0;
    for (int n = 0; n < position;) {
        start = n;
        n += (is_sjis_lead_byte(static_cast<unsigned char>(text[n])) && n + 1 < position) ? 2 : 1;
    }
    return start;
}

bool is_typeable_byte(unsigned char key)
{
    return (key >= 32 && key < 127) || (key >= 0xA0 && key <= 0xDF);
}

}  // namespace

bool edit_line(char *buffer, int size)
{
    if (!buffer || size < 1) return false;
    int col = 0, row = 0;
    query_cursor_position(&col, &row);
    if (col < 0 || col >= FIELD_END_COLUMN) col = 0;
    if (col + size > FIELD_END_COLUMN) size = FIELD_END_COLUMN - col;
    buffer[sjis_whole_prefix(buffer, size - 1)] = '\0';

    blank_cells(col, row, size - 1);
    draw_colored_text(TEXT_ATTR_YELLOW, buffer, row, col);

    int position = 0;
    char key = 0;
    for (;;) {
        place_cursor(col + position, row);
        key = read_key();
        unsigned char k = static_cast<unsigned char>(key);
        if (key == 13 || key == 10) {
            position = static_cast<int>(std::strlen(buffer));
            break;
        }
        if (key == KEY_ESCAPE) {
            position = 0;
            break;
        }
        if (key == 8 || key == 127) {
            if (position > 0) position = previous_character_start(buffer, position);
        } else if (is_sjis_lead_byte(k)) {
            key_raw = 1;
            char second = read_key();
            if (position < size - 2) {
                buffer[position++] = key;
                buffer[position++] = second;
            } else {
                signal_error_bell(BAD_EDIT_KEY_TEXT);
            }
        } else if (position < size - 1 && is_typeable_byte(k)) {
            buffer[position++] = key;
        } else {
            signal_error_bell(BAD_EDIT_KEY_TEXT);
        }
        buffer[position] = '\0';
        blank_cells(col, row, size - 1);
        draw_text(buffer, row, col);
    }
    buffer[position] = '\0';
    return key != KEY_ESCAPE;
}
