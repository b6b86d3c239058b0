// Tests of how text runs are laid into the window's cells. Literals are Shift-JIS bytes.
#include "frontend/win/win_text_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The pieces as "kind@cell" words: b byte, p pair, k block, K wide block, m mirrored '\'.
std::string layout(const char *text, int n, bool big_tile = false, bool mirror = true)
{
    std::vector<text_piece> pieces(static_cast<std::size_t>(n) + 1);
    const int count = plan_text_pieces(text, n, big_tile, mirror, pieces.data());
    std::string out;
    for (int i = 0; i < count; i++) {
        const char kinds[] = {'b', 'p', 'k', 'K', 'm'};
        if (!out.empty()) out += ' ';
        out += kinds[pieces[static_cast<std::size_t>(i)].kind];
        out += '@' + std::to_string(pieces[static_cast<std::size_t>(i)].cell);
    }
    return out;
}

TEST(WinTextLayout, DrawsAtOnceOnlyWhenCellAndFontAgree)
{
    EXPECT_TRUE(can_draw_text_at_once(false, 8, 15, 8, 15));
    EXPECT_FALSE(can_draw_text_at_once(true, 8, 15, 8, 15));
    EXPECT_FALSE(can_draw_text_at_once(false, 10, 16, 7, 14));
    EXPECT_FALSE(can_draw_text_at_once(false, 8, 16, 8, 15));
}

TEST(WinTextLayout, CentresCharactersInTheirCells)
{
    EXPECT_EQ(centre_offset(10, 7), 1);
    EXPECT_EQ(centre_offset(16, 14), 1);
    EXPECT_EQ(centre_offset(8, 8), 0);
    EXPECT_EQ(centre_offset(7, 10), -1) << "a larger font stands out of its cell, rounded toward zero";
}

TEST(WinTextLayout, SplitsARunIntoItsPieces)
{
    EXPECT_EQ(layout("ab", 2), "b@0 b@1");
    EXPECT_EQ(layout("a日本b", 6), "b@0 p@1 p@3 b@5");
    EXPECT_EQ(layout("\x7f#", 2), "k@0 b@1");
    EXPECT_EQ(layout("a\\b", 3), "b@0 m@1 b@2");
    EXPECT_EQ(layout("a\\b", 3, false, false), "b@0 b@1 b@2") << "the font's own glyph";
    EXPECT_EQ(layout("■■", 4), "p@0 p@2");
    EXPECT_EQ(layout("■x", 3, true), "K@0 b@2") << "big tiles: the square is a two-cell block";
    EXPECT_EQ(layout("ｱｲ", 2), "b@0 b@1") << "half-width katakana is one cell";
    // A first byte in the last place takes the byte after the run.
    const char text[] = "a\x82\xa0";
    EXPECT_EQ(layout(text, 2), "b@0 p@1");
}

}  // namespace
