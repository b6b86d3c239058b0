// Tests of the colour letters and names, their parsers and descriptions, and the
// built-in colour table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/colors.h"
#include "core/core_state.h"

// Checks colour letters and names with their parsers, the descriptions, and the colour table with
// its shades. An attribute is shade * 16 + base colour, with 16 bases and shades 0 to 7, and both
// the parsers and the table index follow this. The table tests read shared state, so the test that
// overwrites entries resets them before it ends.
TEST(Colors, LettersAndNamesAgree)
{
    const char letters[] = "dwsorgbuDWvyRGBU";
    for (int i = 0; i < BASE_COLOR_COUNT; i++) {
        EXPECT_EQ(color_names[i].letter, letters[i]) << i;
        EXPECT_EQ(parse_color_letter(static_cast<byte>(letters[i])), i) << i;
        EXPECT_EQ(parse_color_name(color_names[i].japanese), i) << i;
        EXPECT_EQ(parse_color_name((std::string(color_names[i].japanese) + "7").c_str()), 7 * 16 + i) << i;
    }
    EXPECT_STREQ(color_names[4].japanese, "赤");
    EXPECT_STREQ(color_names[12].japanese, "明るい赤");
    EXPECT_STREQ(color_names[15].english, "L.Umber");

    EXPECT_EQ(parse_color_letter('U'), 15);
    for (byte other : {byte('x'), byte('W' + 1), byte(0), byte(' '), byte(0x95)}) EXPECT_EQ(parse_color_letter(other), -1) << int(other);
}

TEST(Colors, ParseColorName)
{
    // A name or letter may be followed by a shade: r3 is 3 * 16 + 4 = 52, and w07 is 7 * 16 + 1 =
    // 113 despite the leading zero. Shade 8, trailing text, a bare digit and a number too long for
    // an int all give -1.
    const struct {
        const char *text;
        int attr;
    } cases[] = {
        {"w", 1},           {"r3", 52},     {"赤", 4},          {"明るい赤2", 44}, {"U0", 15},
        {"w07", 113},       {"d7", 112},    {"紫", 10},         {"w8", -1},        {"wx", -1},
        {"w3x", -1},        {"x", -1},      {"xy", -1},         {"", -1},          {"3", -1},
        {"赤8", -1},        {"赤x", -1},    {"明るい", -1},     {"赤赤", -1},      {"w99999999999", -1},
    };
    for (const auto &c : cases) EXPECT_EQ(parse_color_name(c.text), c.attr) << c.text;
    EXPECT_EQ(parse_color_name(nullptr), -1);
}

TEST(Colors, DescribeAndEnglishNames)
{
    EXPECT_STREQ(describe_color_attr(52), "赤3");
    EXPECT_STREQ(describe_color_attr(4), "赤");
    // 0x7F splits into shade 7 and colour 15.
    EXPECT_STREQ(describe_color_attr(0x7F), "明琥珀色7");
    EXPECT_STREQ(describe_color_attr(0x8E), "明るい青");   // the picture bit is no shade
    EXPECT_STREQ(get_english_color_name(12), "L.Red");
    // The English name ignores the shade: 0x30 is colour 0 with shade 3.
    EXPECT_STREQ(get_english_color_name(0x30), "Dark");
}

TEST(Colors, VowelLetters)
{
    for (int c = 0; c < 256; c++) {
        // strchr also finds the terminating zero, so byte 0 has to be excluded by hand.
        bool vowel = std::strchr("AEIOUaeiou", c) && c != 0;
        EXPECT_EQ(is_vowel_letter(static_cast<byte>(c)), vowel) << c;
    }
}

TEST(Colors, BuiltInTableIsReadable)
{
    // The table is filled before main: a front end finds colours without any reset.
    for (int i = 0; i < BASE_COLOR_COUNT; i++) {
        EXPECT_EQ(color_table[i].red, base_color_values[i][0]) << i;
        EXPECT_EQ(color_table[i].green, base_color_values[i][1]) << i;
        EXPECT_EQ(color_table[i].blue, base_color_values[i][2]) << i;
    }

    const color_table_entry &dark = color_table[0];
    EXPECT_EQ(dark.red | dark.green | dark.blue, 0);

    for (int i = 1; i < BASE_COLOR_COUNT; i++) {
        const color_table_entry &e = color_table[i];
        int brightest = std::max({e.red, e.green, e.blue});
        EXPECT_GE(brightest, 96) << "colour " << i << " is too dark to read on black";
        for (int j = 0; j < i; j++) {
            const color_table_entry &o = color_table[j];
            // Sums the differences of the three channels, so 20 in each is just enough. Each pair
            // is compared once, and colour 0 takes part as the inner colour.
            int distance = std::abs(e.red - o.red) + std::abs(e.green - o.green) + std::abs(e.blue - o.blue);
            EXPECT_GE(distance, 60) << "colours " << i << " and " << j << " look alike";
        }
    }

    // Shades dim their base colour step by step; a 16-colour display uses the base.
    for (int color = 1; color < BASE_COLOR_COUNT; color++) {
        for (int shade = 1; shade < 8; shade++) {
            // The same colour one shade up: colour 3 at shade 2 compares entry 35 with entry 19.
            const color_table_entry &lighter = color_table[(shade - 1) * 16 + color];
            const color_table_entry &e = color_table[shade * 16 + color];
            EXPECT_EQ(e.text_index, color);
            EXPECT_LE(e.red, lighter.red);
            EXPECT_LE(e.green, lighter.green);
            EXPECT_LE(e.blue, lighter.blue);
            // A single channel may stay equal, for instance at 0, but the sum must drop at each
            // step.
            EXPECT_LT(e.red + e.green + e.blue, lighter.red + lighter.green + lighter.blue) << color << "/" << shade;
        }
    }
    // Eight shades of 16 colours end at 127; the entries from there on must be empty.
    for (int i = 128; i < COLOR_TABLE_SIZE; i++) {
        const color_table_entry &e = color_table[i];
        EXPECT_EQ(e.text_index | e.red | e.green | e.blue, 0) << i;
    }
}

TEST(Colors, ResetPutsTheBuiltInColoursBack)
{
    reset_color_table();
    // Saved after a reset, so the comparison does not depend on what ran before. Entry 12 stands
    // for the used part of the table and 200 for the empty part.
    const color_table_entry saved = color_table[12];
    color_table[12] = color_table_entry{9, 1, 2, 3};
    color_table[200] = color_table_entry{1, 1, 1, 1};
    reset_color_table();
    EXPECT_EQ(color_table[12].red, saved.red);
    EXPECT_EQ(color_table[12].green, saved.green);
    EXPECT_EQ(color_table[12].blue, saved.blue);
    EXPECT_EQ(color_table[12].text_index, 12);
    EXPECT_EQ(color_table[200].red, 0);
}
