// Tests of the headless front end itself: the key script (whole events, exhaustion
// ends the test instead of blocking), the grid and its text and UTF-8 dumps, the
// call log, and the CP932 conversion. Literals are Shift-JIS bytes; u8 ones UTF-8.

#include "frontend/headless/headless_term.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "frontend/headless/headless_utf8.h"

namespace {

// Polls until a call returns nonzero, the sign that no key was delivered. Since it never waits, an
// empty script ends the loop instead of throwing.
std::string fetch_all_keys()
{
    std::string keys;
    char key = 0;
    while (fetch_queued_key(&key, false, true) == 0) keys += key;
    return keys;
}

TEST(Headless, MakesAndSelectsATerminalLikeTheWindowFrontEnd)
{
    scoped_headless_terminal h;
    EXPECT_EQ(active_terminal, &h->term);
    EXPECT_EQ(active_headless_terminal(), h.h);
    EXPECT_EQ(h->term.width, 80);
    EXPECT_EQ(h->term.height, 24);
    EXPECT_TRUE(h->term.mapped);
    EXPECT_TRUE(h->term.soft_cursor);
    EXPECT_TRUE(h->term.high_bit_pictures);
    EXPECT_EQ(h->term.blank_attr, 1);
    // Making the terminal already logs these two entries, so a test that compares the whole log
    // has to clear it first.
    EXPECT_EQ(describe_call_log(h), "activate\naction(activation,1)\n");
}

TEST(Headless, FreeingTheActiveTerminalLeavesNoneActive)
{
    // Made and freed by hand because the checks must run after the terminal is gone.
    headless_terminal *h = make_headless_terminal(10, 3);
    free_headless_terminal(h);
    EXPECT_EQ(active_terminal, nullptr);
    EXPECT_EQ(active_headless_terminal(), nullptr);
}

TEST(Headless, WaitingAfterTheScriptRanDryThrows)
{
    scoped_headless_terminal h(10, 3);
    push_script_keys(h, "ab");
    char key = 0;
    EXPECT_EQ(fetch_queued_key(&key, true, true), 0);
    EXPECT_EQ(key, 'a');
    EXPECT_EQ(fetch_queued_key(&key, true, true), 0);
    EXPECT_EQ(key, 'b');
    EXPECT_THROW(fetch_queued_key(&key, true, true), key_script_exhausted);
    // A poll never waits, so it never throws.
    EXPECT_EQ(fetch_queued_key(&key, false, true), 1);
}

TEST(Headless, RunUntilScriptExhaustedTellsHowTheRoutineEnded)
{
    scoped_headless_terminal h(10, 3);
    push_script_keys(h, "xy");
    std::string read;
    // The loop has no exit of its own. The third fetch throws key_script_exhausted, which the
    // wrapper turns into true; a routine that returns by itself gives false.
    EXPECT_TRUE(run_until_script_exhausted([&] {
        char key = 0;
        for (;;) {
            fetch_queued_key(&key, true, true);
            read += key;
        }
    }));
    EXPECT_EQ(read, "xy");
    EXPECT_FALSE(run_until_script_exhausted([] {}));
}

TEST(Headless, AnEventArrivesWholeAndPollsTakeKeysOnlyWhenAsked)
{
    scoped_headless_terminal h(10, 3);
    const std::string special = "\x1f" "x48\r";
    push_script_event(h, special);
    push_script_keys(h, "表");   // two bytes, two events
    // The five bytes of the special key count as one event, and the two pushed by push_script_keys
    // as one each.
    EXPECT_EQ(count_script_events(h), 3u);

    EXPECT_EQ(fetch_all_keys(), "");   // typed-ahead keys wait for a blocking read
    char key = 0;
    // The blocking read brings the whole first event into the ring. With false as the last
    // argument it leaves the key it reports there, so the polls below still collect all five
    // bytes, 0x1F included.
    fetch_queued_key(&key, true, false);
    EXPECT_EQ(fetch_all_keys(), special);

    h->poll_delivers_keys = true;
    EXPECT_EQ(fetch_all_keys(), "表");   // each poll that finds the ring empty takes one event
    EXPECT_EQ(count_script_events(h), 0u);
}

TEST(Headless, DiscardingInputKeepsTheScript)
{
    scoped_headless_terminal h(10, 3);
    push_script_keys(h, "q");
    // This key goes into the ring, not the script, so emptying the ring drops it while 'q' still
    // waits in the script. If the script were emptied too, the read below would throw.
    enqueue_key('z');
    empty_key_ring();
    char key = 0;
    fetch_queued_key(&key, true, true);
    EXPECT_EQ(key, 'q');
}

TEST(Headless, GridSnapshotFollowsTheRefreshes)
{
    scoped_headless_terminal h(12, 3);
    // The arguments are column, row, length, attribute and text; a length of -1 takes the whole
    // string.
    write_text_at(0, 0, -1, 1, "HP: 12");
    write_text_at(2, 1, -1, 14, "日本語\\~");
    write_text_at(0, 2, -1, 3, "ﾀﾛｳ");
    EXPECT_EQ(dump_headless_screen(h), "\n\n\n");   // nothing drawn before the refresh
    refresh_terminal();
    EXPECT_EQ(dump_headless_screen(h), u8"HP: 12\n  日本語\\~\nﾀﾛｳ\n");
    EXPECT_EQ(headless_row_text(h, 1), "  日本語\\~");
    // With true the row keeps its trailing blanks: 6 characters padded to the width of 12.
    EXPECT_EQ(headless_row_text(h, 0, true), "HP: 12      ");
    // Column 3 holds the second byte of 日, which carries the attribute as well.
    EXPECT_EQ(headless_cell_at(h, 3, 1).attr, 14);
    // A column beyond the grid reads as a blank.
    EXPECT_EQ(headless_cell_at(h, 99, 1).ch, ' ');

    int x = -1, y = -1;
    EXPECT_TRUE(find_headless_text(h, "本語", &x, &y));
    // Columns count cells, not characters: two blanks plus the two cells of 日 make 4.
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 1);
    // These two bytes do stand side by side in row 1, as the end of 日 and the start of 本, so a
    // plain byte search would match at column 3.
    EXPECT_FALSE(find_headless_text(h, "\xFA\x96"));   // a second byte never starts a match
    EXPECT_FALSE(find_headless_text(h, "missing"));

    // Clears columns 2 to 5, exactly 日本. 語 stays at column 6, hence the six blanks below.
    blank_cells(2, 1, 4);
    refresh_terminal();
    EXPECT_EQ(headless_row_utf8(h, 1), u8"      語\\~");
}

TEST(Headless, GridFollowsAResize)
{
    scoped_headless_terminal h(12, 3);
    write_text_at(0, 2, -1, 1, "abc");
    refresh_terminal();
    change_terminal_size(5, 4);
    // Row 3 exists only since the resize from 3 rows to 4, so this write has to follow it.
    write_text_at(0, 3, -1, 1, "new");
    refresh_terminal();
    EXPECT_EQ(h->grid_width, 5);
    EXPECT_EQ(dump_headless_screen(h), "\n\nabc\nnew\n");
}

TEST(Headless, LogsEveryHookCall)
{
    scoped_headless_terminal h(10, 2);
    // Refresh and clear first, so that the log compared below holds only the calls made from here
    // on.
    refresh_terminal();
    clear_call_log(h);
    EXPECT_TRUE(h->calls.empty());

    send_terminal_action(action_bell, 0);
    send_terminal_action(action_play_sound, 7);
    send_terminal_action(action_sleep, 500);
    invoke_user_hook(4);
    write_text_at(1, 1, -1, 2, "ab");
    refresh_terminal();
    // The write itself logs nothing; its text call appears at the refresh. Only row 1 changed, so
    // row 0 gets no row_done.
    EXPECT_EQ(describe_call_log(h),
              "action(bell,0)\n"
              "action(play_sound,7)\n"
              "action(sleep,500)\n"
              "user(4)\n"
              "text(1,1,n=2,attr=2,\"ab\")\n"
              "action(row_done,1)\n"
              "action(frame_done,0)\n");
    EXPECT_EQ(count_actions(h, action_bell), 1);
    const auto texts = calls_of_kind(h, call_text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, 1);
    EXPECT_EQ(texts[0].y, 1);
    EXPECT_EQ(texts[0].n, 2);
    EXPECT_EQ(texts[0].attr, 2);
    EXPECT_EQ(texts[0].bytes, "ab");

    h->log_calls = false;
    send_terminal_action(action_bell, 0);
    EXPECT_EQ(count_actions(h, action_bell), 1);
}

TEST(Headless, CursorMarksAndPictures)
{
    scoped_headless_terminal h(10, 2);
    write_text_at(0, 0, -1, 1, "a日");
    place_cursor(1, 0);
    set_cursor_visibility(1);
    place_cursor(4, 0);
    write_wide_char_at_cursor(0x81, static_cast<char>(0x82));
    // The cursor moved to column 4 only for the picture. It goes back to the first byte of 日
    // before the refresh, which is why it is reported as wide.
    place_cursor(1, 0);
    refresh_terminal();
    EXPECT_EQ(h->cursor_x, 1);
    EXPECT_TRUE(h->cursor_wide);
    EXPECT_TRUE(headless_cell_at(h, 4, 0).picture);
    EXPECT_TRUE(headless_cell_at(h, 5, 0).picture);
    // Each of the two picture cells shows as '*' in the text, after the untouched blank in column
    // 3.
    EXPECT_EQ(headless_row_text(h, 0), "a日 **");
    EXPECT_EQ(headless_row_utf8(h, 0), u8"a日 **");
}

TEST(HeadlessUtf8, ConvertsCp932)
{
    // Bytes that form no character become one U+FFFD, EF BF BD in UTF-8: a single one for the
    // whole pair 85 40, with the z after it kept.
    struct conversion_case {
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"abc", "abc"},
        {"\\~", "\\~"},                          // not a yen sign and an overline
        {"表示", u8"表示"},
        {"ﾀﾛｳ", u8"ﾀﾛｳ"},
        {"■", u8"■"},
        {"a\x85\x40z", "a\xEF\xBF\xBDz"},        // unassigned pair
        {"ab\x83", "ab\xEF\xBF\xBD"},            // a first byte with nothing after it
        {std::string(), std::string()},
    };
    for (const conversion_case &c : cases) {
        EXPECT_EQ(convert_cp932_to_utf8(c.cp932), c.utf8) << c.utf8;
    }
    const std::string long_text(1000, 'x');
    EXPECT_EQ(convert_cp932_to_utf8(long_text), long_text);
}

}  // namespace
