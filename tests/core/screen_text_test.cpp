// Tests of the screen stack and the text helpers: only the outermost overlay saves
// and restores the screen, the busy count follows the pushes, and the helpers draw
// and clear where they say.
#include "core/screen_text.h"

#include "core/message_line.h"
#include "support/screen_test_support.h"

namespace {

class ScreenText : public ScreenFixture {};

TEST_F(ScreenText, OnlyTheOutermostPopRestoresTheScreen)
{
    draw_text("map", 5, 0);
    push_screen();
    EXPECT_EQ(screen_push_depth, 1);
    EXPECT_EQ(screen_busy_count, 1);
    draw_text_clear_rest("outer", 5, 0);

    push_screen();
    draw_text_clear_rest("inner", 5, 0);
    EXPECT_EQ(screen_busy_count, 2);
    pop_screen();
    // The inner pop restores nothing: the outer overlay must redraw itself.
    EXPECT_EQ(row(5), "inner");
    EXPECT_EQ(screen_busy_count, 1);

    pop_screen();
    EXPECT_EQ(row(5), "map");
    EXPECT_EQ(screen_push_depth, 0);
    EXPECT_EQ(screen_busy_count, 0);
}

TEST_F(ScreenText, PopWithoutPushLeavesScreenAndCountsAlone)
{
    draw_text("map", 5, 0);
    pop_screen();
    EXPECT_EQ(row(5), "map");
    EXPECT_EQ(screen_push_depth, 0);
    EXPECT_EQ(screen_busy_count, 0);
}

TEST_F(ScreenText, PushSettlesAnUnconfirmedMessageFirst)
{
    show_message("扉が開いた。");
    key(ESCAPE_KEY);
    push_screen();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("-続く-"), std::string::npos);
    EXPECT_EQ(row(0), "");
    pop_screen();
}

TEST_F(ScreenText, DrawTextWritesInWhiteAndColoredTextInItsAttr)
{
    draw_text("abc", 3, 10);
    draw_colored_text(11, "日本", 3, 20);
    EXPECT_EQ(row(3), std::string(10, ' ') + "abc" + std::string(7, ' ') + "日本");
    byte attr = 0;
    char ch = 0;
    query_cell(10, 3, &attr, &ch);
    EXPECT_EQ(attr, TEXT_ATTR_WHITE);
    query_cell(21, 3, &attr, &ch);
    EXPECT_EQ(attr, 11);
}

TEST_F(ScreenText, ClearRestBlanksToTheEndOfTheRowFirst)
{
    draw_text("XXXXXXXXXXXXXXXX", 2, 0);
    draw_text_clear_rest("ab", 2, 4);
    EXPECT_EQ(row(2), "XXXXab");
    draw_text_clear_rest("", 2, 2);
    EXPECT_EQ(row(2), "XX");
    draw_colored_text_clear_rest(4, "z", 2, 0);
    EXPECT_EQ(row(2), "z");
}

TEST_F(ScreenText, EraseRowsFromBlanksThatRowAndEveryOneBelow)
{
    for (int y = 0; y < 24; y++) draw_text("line", y, 0);
    erase_rows_from(20);
    EXPECT_EQ(row(19), "line");
    for (int y = 20; y < 24; y++) EXPECT_EQ(row(y), "") << "row " << y;
}

}  // namespace
