// Text of the terminal front end: where each glyph of a CP932 text run goes on the
// screen. Every double-byte character fills exactly two cells and every single byte
// one, whatever width the terminal's locale gives the Unicode character, so columns
// never drift. No curses here.
#pragma once

#include <cstdint>
#include <string>

enum term_glyph_kind {
    glyph_text,    // draw code_point (utf8 holds the same character)
    glyph_blank,   // draw blank cells: control bytes, a first byte with no second
    glyph_block,   // byte 127: a solid block one cell wide
};

struct term_glyph {
    int column;                // first cell, counted from the start of the run
    int cells;                 // 1 or 2
    term_glyph_kind kind;
    std::uint32_t code_point;  // the character, for glyph_text
    char utf8[5];              // the same character in UTF-8, terminated
    // What fills the second cell when the terminal shows the character one cell
    // wide: 0 for a blank; for box drawing that reaches right, its line (─ or ━),
    // so frames stay joined.
    std::uint32_t fill;
};

// The glyph shown for a double-byte character that has no Unicode form ("〓").
constexpr std::uint32_t TERM_UNKNOWN_PAIR_GLYPH = 0x3013;

// Places the n bytes of a run. A run may end with a first byte: its pair is then
// completed with the byte after the run (which the caller keeps readable). room is
// the number of cells from the run's start to the end of the row: a first byte in
// the last cell has no second and shows as a blank. glyphs must hold n entries.
// Returns the number of glyphs.
int place_cp932_text(const char *bytes, int n, int room, term_glyph *glyphs);

// The UTF-8 form of one CP932 character (a single byte, or a pair when second is
// given): its code point, or 0 when it has none. Half-width katakana are single bytes.
std::uint32_t convert_cp932_char(unsigned char first, int second, char utf8[5]);

// A whole CP932 text in UTF-8, for messages written to the terminal after the screen
// has closed. Line feeds and tabs are kept; a character with no Unicode form, or a
// first byte at the end, becomes '?'.
std::string convert_cp932_text_to_utf8(const char *text);
