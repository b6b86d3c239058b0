// The colour letters and names with their parsers and descriptions, and the
// colour table itself. Owns `color_table`, which starts with the built-in colours.
#include "core/colors.h"

#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/string_routines.h"

color_table_entry color_table[COLOR_TABLE_SIZE];

namespace {

constexpr const char COLOR_LETTERS[] = "dwsorgbuDWvyRGBU";
constexpr int SHADE_COUNT = 8;

// Filled before main, so that a front end always finds readable colours, even
// when no preference file sets any.
[[maybe_unused]] const bool color_table_ready = (reset_color_table(), true);

}  // namespace

void reset_color_table()
{
    std::memset(color_table, 0, sizeof color_table);
    // Shade s of a colour is the colour dimmed to (8 - s) eighths; a 16-colour
    // display shows every shade as its base colour. Attrs with bit 7 are pictures
    // and have no colour of their own.
    for (int shade = 0; shade < SHADE_COUNT; shade++) {
        for (int color = 0; color < BASE_COLOR_COUNT; color++) {
            color_table_entry &entry = color_table[shade * BASE_COLOR_COUNT + color];
            entry.text_index = static_cast<byte>(color);
            entry.red = static_cast<byte>(base_color_values[color][0] * (SHADE_COUNT - shade) / SHADE_COUNT);
            entry.green = static_cast<byte>(base_color_values[color][1] * (SHADE_COUNT - shade) / SHADE_COUNT);
            entry.blue = static_cast<byte>(base_color_values[color][2] * (SHADE_COUNT - shade) / SHADE_COUNT);
        }
    }
}

bool is_vowel_letter(byte letter)
{
    switch (letter) {
    case 'A': case 'E': case 'I': case 'O': case 'U':
    case 'a': case 'e': case 'i': case 'o': case 'u':
        return true;
    default:
        return false;
    }
}

int parse_color_letter(byte letter)
{
    for (int i = 0; i < BASE_COLOR_COUNT; i++) {
        if (static_cast<byte>(COLOR_LETTERS[i]) == letter) return i;
    }
    return -1;
}

int parse_color_name(const char *text)
{
    if (!text) return -1;
    // The name is everything before the trailing digits. No byte of a Japanese
    // name can be a digit, so the digits are always the shade.
    std::size_t length = std::strlen(text);
    std::size_t name_length = length;
    while (name_length > 0 && text[name_length - 1] >= '0' && text[name_length - 1] <= '9') name_length--;
    if (name_length == 0) return -1;

    int shade = 0;
    for (std::size_t i = name_length; i < length; i++) {
        shade = shade * 10 + (text[i] - '0');
        if (shade >= SHADE_COUNT) return -1;
    }

    int color = -1;
    if (name_length == 1) {
        color = parse_color_letter(static_cast<byte>(text[0]));
    } else {
        for (int i = 0; i < BASE_COLOR_COUNT; i++) {
            const char *name = color_names[i].japanese;
            if (std::strlen(name) == name_length && compare_prefix_nocase(text, name, name_length) == 0) {
                color = i;
                break;
            }
        }
    }
    if (color < 0) return -1;
    return shade * BASE_COLOR_COUNT + color;
}

const char *describe_color_attr(byte attr)
{
    static char description[25];
    const char *name = color_names[attr & 0x0F].japanese;
    int shade = (attr >> 4) & 0x07;
    if (shade) {
        format_bounded(description, sizeof description, "%s%d", name, shade);
    } else {
        copy_string_bounded(description, name, sizeof description);
    }
    return description;
}

const char *get_english_color_name(byte attr)
{
    return color_names[attr & 0x0F].english;
}
