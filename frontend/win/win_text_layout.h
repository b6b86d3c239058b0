// How a run of terminal text is laid into the window's cells: whether it can be drawn
// at once, and otherwise the pieces it is drawn in one by one (single bytes, Shift-JIS
// pairs two cells wide, blocks, the mirrored backslash), each centred in its cells.
// No Win32 here.
#pragma once

constexpr unsigned char BLOCK_BYTE = 127;   // drawn as a block one cell wide

enum text_piece_kind {
    piece_byte,                 // one byte, one cell
    piece_pair,                 // a Shift-JIS pair, two cells
    piece_block,                // byte 127: the block pattern, one cell
    piece_wide_block,           // "■" with big tiles: the block pattern, two cells
    piece_mirrored_backslash,   // '\' drawn as '/' mirrored within its cell
};

struct text_piece {
    text_piece_kind kind;
    int cell;    // first cell, counted from the start of the run
    int cells;   // 1 or 2
    int first;   // index of its first byte in the run
    int bytes;   // 1 or 2
};

// Whether the run is drawn in one call: not "bizarre", and the cell exactly the
// font's character size.
bool can_draw_text_at_once(bool bizarre, int cell_width, int cell_height, int font_width, int font_height);

// The pieces of the run's n bytes; at most n pieces. A first byte in the last place
// takes the byte after the run as its second byte, which the terminal keeps readable.
int plan_text_pieces(const char *bytes, int n, bool big_tile, bool mirror_backslash, text_piece *pieces);

// Where a character of the font's size stands in its cell: half the difference,
// rounded toward zero (negative when the font is larger).
int centre_offset(int cell_size, int font_size);
