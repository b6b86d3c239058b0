// The layout of text runs in the window's cells.
#include "frontend/win/win_text_layout.h"

#include "core/string_routines.h"

namespace {

// "■" in CP932.
constexpr unsigned char SQUARE_FIRST = 0x81, SQUARE_SECOND = 0xA1;

}  // namespace

bool can_draw_text_at_once(bool bizarre, int cell_width, int cell_height, int font_width, int font_height)
{
    return !bizarre && cell_width == font_width && cell_height == font_height;
}

// For the bytes 'a', 0x82, 0xA0, 127 the pieces start at cells 0, 1 and 3: one byte, one pair, one
// block.
int plan_text_pieces(const char *bytes, int n, bool big_tile, bool mirror_backslash, text_piece *pieces)
{
    int count = 0;
    int cell = 0;
    for (int i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        text_piece &p = pieces[count++];
        // This test has to come before the pair test, since 0x81 is itself a lead byte and the
        // square would be drawn as an ordinary pair.
        if (big_tile && b == SQUARE_FIRST && static_cast<unsigned char>(bytes[i + 1]) == SQUARE_SECOND) {
            p = {piece_wide_block, cell, 2, i, 2};
        } else if (is_sjis_lead_byte(b)) {
            p = {piece_pair, cell, 2, i, 2};
        } else if (b == BLOCK_BYTE) {
            p = {piece_block, cell, 1, i, 1};
        } else if (b == '\\' && mirror_backslash) {
            p = {piece_mirrored_backslash, cell, 1, i, 1};
        } else {
            p = {piece_byte, cell, 1, i, 1};
        }
        cell += p.cells;
        // A pair begun on the last byte takes i past n, which also ends the loop.
        i += p.bytes;
    }
    return count;
}

// A cell of 16 and a font of 13 give 1; a cell of 8 and a font of 11 give -1.
int centre_offset(int cell_size, int font_size) { return (cell_size - font_size) / 2; }
