// Tests of the terminal front end's text placement: every double-byte character takes
// exactly two cells and every single byte one, so a row never drifts, also for the
// characters terminals draw one cell wide. Literals are Shift-JIS bytes; u8 ones UTF-8.

#include "frontend/term/term_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<term_glyph> place(const char *bytes, int n, int room)
{
    std::vector<term_glyph> glyphs(static_cast<std::size_t>(n) + 1);
    glyphs.resize(static_cast<std::size_t>(place_cp932_text(bytes, n, room, glyphs.data())));
    return glyphs;
}

std::vector<term_glyph> place(const char *text) { return place(text, static_cast<int>(std::strlen(text)), 80); }

struct expected_glyph {
    int column;
    int cells;
    term_glyph_kind kind;
    const char *utf8;
};

void expect_glyphs(const std::vector<term_glyph> &glyphs, const std::vector<expected_glyph> &expected)
{
    ASSERT_EQ(glyphs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glyphs[i].column, expected[i].column);
        EXPECT_EQ(glyphs[i].cells, expected[i].cells);
        EXPECT_EQ(glyphs[i].kind, expected[i].kind);
        if (expected[i].kind == glyph_text) {
            EXPECT_STREQ(glyphs[i].utf8, expected[i].utf8);
        }
    }
}

TEST(TermText, MixedLineTakesTwoCellsPerDoubleByteCharacter)
{
    const char line[] = "A日本ｱ■\\~\x7f" "z";
    expect_glyphs(place(line), {
                                   {0, 1, glyph_text, "A"},
                                   {1, 2, glyph_text, u8"日"},
                                   {3, 2, glyph_text, u8"本"},
                                   {5, 1, glyph_text, u8"ｱ"},
                                   {6, 2, glyph_text, u8"■"},
                                   {8, 1, glyph_text, "\\"},   // CP932, not a yen sign
                                   {9, 1, glyph_text, "~"},    // nor an overline
                                   {10, 1, glyph_block, ""},
                                   {11, 1, glyph_text, "z"},
                               });
}

TEST(TermText, AmbiguousWidthCharactersTakeTwoCellsToo)
{
    // Terminals draw these one cell wide; the map must not drift after them.
    const char line[] = "○※→αЖ─＼ソ表#";
    const std::vector<term_glyph> glyphs = place(line);
    ASSERT_EQ(glyphs.size(), 10u);
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(glyphs[i].column, 2 * i) << i;
        EXPECT_EQ(glyphs[i].cells, 2) << i;
    }
    EXPECT_STREQ(glyphs[7].utf8, u8"ソ");
    EXPECT_STREQ(glyphs[8].utf8, u8"表");
    EXPECT_EQ(glyphs[9].column, 18);
    EXPECT_STREQ(glyphs[9].utf8, "#");
}

TEST(TermText, RunEndingOnAFirstBytePairsWithTheByteAfterIt)
{
    // The refresh may end a run on a first byte; the next byte of the row completes it.
    const char row[] = "ab日c";
    expect_glyphs(place(row, 3, 80), {
                                         {0, 1, glyph_text, "a"},
                                         {1, 1, glyph_text, "b"},
                                         {2, 2, glyph_text, u8"日"},
                                     });
}

TEST(TermText, FirstByteInTheLastCellShowsABlank)
{
    const char row[] = "ab日";
    expect_glyphs(place(row, 3, 3), {
                                        {0, 1, glyph_text, "a"},
                                        {1, 1, glyph_text, "b"},
                                        {2, 1, glyph_blank, ""},
                                    });
}

TEST(TermText, RunIsCutAtTheEndOfTheRow)
{
    const char row[] = "abcdef";
    EXPECT_EQ(place(row, 6, 4).size(), 4u);
    EXPECT_TRUE(place(row, 6, 0).empty());
}

TEST(TermText, BytesWithoutGlyphsShowBlanksInTheirCells)
{
    // 0x85 0x40 is an unassigned pair; 0x01 a control byte; 0x80 and 0xFD no character.
    const char row[] = "\x85\x40\x01\x80\xfd";
    const std::vector<term_glyph> glyphs = place(row);
    expect_glyphs(glyphs, {
                              {0, 2, glyph_text, u8"〓"},
                              {2, 1, glyph_blank, ""},
                              {3, 1, glyph_blank, ""},
                              {4, 1, glyph_blank, ""},
                          });
    EXPECT_EQ(glyphs[0].code_point, TERM_UNKNOWN_PAIR_GLYPH);
}

TEST(TermText, BoxDrawingThatReachesRightIsFilledWithItsLine)
{
    const char frame[] = "┌─┐│┏━┓あ";
    const std::vector<term_glyph> glyphs = place(frame);
    ASSERT_EQ(glyphs.size(), 8u);
    const std::uint32_t fills[] = {0x2500, 0x2500, 0, 0, 0x2501, 0x2501, 0, 0};
    for (std::size_t i = 0; i < glyphs.size(); i++) EXPECT_EQ(glyphs[i].fill, fills[i]) << i;
}

TEST(TermText, WholeTextConvertsForMessages)
{
    EXPECT_EQ(convert_cp932_text_to_utf8("エラー！\n表ｱ\\ [%s]"), u8"エラー！\n表ｱ\\ [%s]");
    EXPECT_EQ(convert_cp932_text_to_utf8("ab\x93"), "ab?");
    EXPECT_EQ(convert_cp932_text_to_utf8("\x85\x40x"), "?x");
    EXPECT_EQ(convert_cp932_text_to_utf8(""), "");
}

}  // namespace
