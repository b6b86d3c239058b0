// The 16 game colours: their letters, Japanese and English names and parsers,
// and the 256-entry colour table the front ends draw with. An attr combines a
// colour (bits 0-3) and a shade 0-7 (bits 4-6); bit 7 marks picture attrs.
#pragma once

#include "core/types.h"

constexpr int BASE_COLOR_COUNT = 16;
constexpr int COLOR_TABLE_SIZE = 256;

// The base colours by number, in the order of their letters "dwsorgbuDWvyRGBU".
constexpr byte ATTR_DARK = 0;
constexpr byte ATTR_WHITE = 1;
constexpr byte ATTR_SLATE = 2;
constexpr byte ATTR_ORANGE = 3;
constexpr byte ATTR_RED = 4;
constexpr byte ATTR_GREEN = 5;
constexpr byte ATTR_BLUE = 6;
constexpr byte ATTR_UMBER = 7;
constexpr byte ATTR_LIGHT_DARK = 8;
constexpr byte ATTR_LIGHT_WHITE = 9;
constexpr byte ATTR_VIOLET = 10;
constexpr byte ATTR_YELLOW = 11;
constexpr byte ATTR_LIGHT_RED = 12;
constexpr byte ATTR_LIGHT_GREEN = 13;
constexpr byte ATTR_LIGHT_BLUE = 14;
constexpr byte ATTR_LIGHT_UMBER = 15;

struct color_name_entry {
    char letter;              // the colour letter of data and preference files
    const char *japanese;     // the name shown and parsed
    const char *english;      // the name of English screens
};

// One colour-table entry, as preference files write it ("V:index:k:r:g:b").
struct color_table_entry {
    byte text_index;   // the colour of a 16-colour display that stands in for this one
    byte red;
    byte green;
    byte blue;
};

extern const color_name_entry color_names[BASE_COLOR_COUNT];

// The built-in red, green and blue of the base colours; their shades follow from them.
extern const byte base_color_values[BASE_COLOR_COUNT][3];

bool is_vowel_letter(byte letter);

// 0-15 for the letters "dwsorgbuDWvyRGBU", -1 otherwise.
int parse_color_letter(byte letter);

// A colour letter or Japanese name with an optional shade digit 0-7: the attr
// (shade × 16 + colour), or -1.
int parse_color_name(const char *text);

// The Japanese name of attr & 15, followed by the shade when it is not 0; the text
// lives in a static buffer until the next call.
const char *describe_color_attr(byte attr);

const char *get_english_color_name(byte attr);

// Puts the built-in colours back in every entry of color_table.
void reset_color_table();
