// The message history: the rows shown at each offset, the paging keys and their limits,
// the bell when nothing moves, the search and its highlight, the sideways shift that
// keeps Shift-JIS whole, and the last message shown again.
#include <gtest/gtest.h>

#include <string>

#include "core/format.h"
#include "core/message_log.h"
#include "records/message_history.h"
#include "support/records_test_support.h"

namespace {

using records_test::RecordsFixture;

byte saved_highlight = 0, saved_plain = 0;

class MessageHistory : public RecordsFixture {
protected:
    // n plain messages "message 0" (oldest) .. "message n-1" (newest).
    void log_messages(int n)
    {
        for (int i = 0; i < n; i++) {
            char text[32];
            format_bounded(text, sizeof text, "message %d", i);
            log_message(text, 0);
        }
    }
    static std::string header_at_waits(int wait) { return prompts().at(static_cast<std::size_t>(wait)); }
};

TEST_F(MessageHistory, PagesOlderAndNewerWithinTheLog)
{
    log_messages(50);
    screen_test.watched_row = 0;
    keys("p+8n-2 \x1b");
    browse_message_history();
    const char *const headers[] = {
        "以前のメッセージ 0-19 全部で(50) オフセット(0)",  "以前のメッセージ 20-39 全部で(50) オフセット(0)",
        "以前のメッセージ 30-49 全部で(50) オフセット(0)", "以前のメッセージ 31-49 全部で(50) オフセット(0)",
        "以前のメッセージ 11-30 全部で(50) オフセット(0)", "以前のメッセージ 1-20 全部で(50) オフセット(0)",
        "以前のメッセージ 0-19 全部で(50) オフセット(0)",  "以前のメッセージ 20-39 全部で(50) オフセット(0)",
    };
    ASSERT_EQ(prompts().size(), 8u);
    for (int i = 0; i < 8; i++) EXPECT_EQ(header_at_waits(i), headers[i]) << i;
    EXPECT_EQ(screen_test.bells, 0);
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(MessageHistory, NewestMessageStandsAtTheBottomAndAKeyThatMovesNothingRingsTheBell)
{
    log_messages(20);
    keys("pn\x1b");
    browse_message_history();
    EXPECT_EQ(screen_test.bells, 2);   // 20 older than the 20th does not exist; newer than 0 neither
    const struct {
        int row;
        const char *text;
    } rows[] = {{21, "message 19"}, {2, "message 0"}, {1, ""},
                {23, "[ 'p' で更に古いもの, 'n' で更に新しいもの, '/' で検索, ESC で中断 ]"}};
    for (const auto &r : rows) {
        screen_test = screen_test_record{screen_test.rows_at_waits, r.row, 0, screen_test.headless_action};
        screen_test.rows_at_waits.clear();
        keys("\x1b");
        browse_message_history();
        EXPECT_EQ(prompts().at(0), std::string(r.text)) << r.row;
    }
}

TEST_F(MessageHistory, SearchFindsTheNextOlderMessageAndHighlightsIt)
{
    log_message("古い竜が現れた。", 0);
    log_messages(30);
    screen_test.watched_row = 21;
    keys("/竜\r");
    keys("/\r");   // the same search again: nothing older, so the bell
    // The highlight's colour, read at the last wait, while the history is shown.
    byte highlight = 0, plain = 0;
    screen->term.hooks.hook_action = [](int code, int value) {
        if (code == action_wait_event && value == 1) {
            char ch;
            query_cell(4, 21, &saved_highlight, &ch);
            query_cell(0, 21, &saved_plain, &ch);
        }
        return recording_action(code, value);
    };
    keys("\x1b");
    browse_message_history();
    highlight = saved_highlight;
    plain = saved_plain;
    EXPECT_EQ(screen_test.bells, 1);
    EXPECT_EQ(prompts().back(), std::string("古い竜が現れた。"));
    EXPECT_EQ(highlight, 11);
    EXPECT_EQ(plain, 1);
}

TEST_F(MessageHistory, ShiftMovesTheTextLeftWithoutSplittingCharacters)
{
    log_message("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん", 0);
    screen_test.watched_row = 21;
    keys("6\x1b");
    browse_message_history();
    // Half of 80 columns is 40 bytes: twenty characters are hidden.
    EXPECT_EQ(prompts().at(1), std::string("なにぬねのはひふへほまみむめもやゆよらりるれろわをん"));
    // One byte ahead of the pairs: byte 40 is a second byte, so the text starts after it.
    std::string odd = "x";
    for (int i = 0; i < 30; i++) odd += "漢";
    log_message(odd.c_str(), 0);
    screen_test.rows_at_waits.clear();
    keys("6\x1b");
    browse_message_history();
    std::string rest;
    for (int i = 0; i < 10; i++) rest += "漢";
    EXPECT_EQ(prompts().at(1), rest);
}

TEST_F(MessageHistory, LastMessageIsShownAgainInItsColour)
{
    set_message_type_color(MESSAGE_KILL, 12);
    log_message("スライムを倒した。", MESSAGE_KILL);
    show_last_message();
    EXPECT_EQ(row(0), std::string("> スライムを倒した。"));
    byte attr = 0;
    char ch = 0;
    query_cell(0, 0, &attr, &ch);
    EXPECT_EQ(attr, 12);
}

}  // namespace
