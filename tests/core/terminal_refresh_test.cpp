// Tests of the terminal refresh: only changed runs reach the hooks, pairs are never
// split, the cursor forms, total erase, the bottom-right spare cell, pictures and the
// repaint of an uncovered area. Literals are Shift-JIS bytes.

#include "core/terminal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/terminal_test_support.h"

namespace {

using TerminalRefresh = terminal_fixture;

// Lists text, erase and picture calls in the order they were made, one per line. Cursor and action
// calls are dropped, so tests that care about their order compare describe_call_log instead.
std::string describe_draw_calls(const headless_terminal *h)
{
    std::string text;
    for (const headless_call &call : h->calls) {
        if (call.kind == call_text || call.kind == call_erase || call.kind == call_picture) {
            text += describe_call(call) + "\n";
        }
    }
    return text;
}

TEST_F(TerminalRefresh, SendsOnlyTheChangedRunsOfCells)
{
    write_text_at(0, 1, -1, 1, "The quick brown fox");
    write_text_at(0, 3, -1, 2, "jumps");
    refresh_terminal();
    // Emptying the log here leaves the expected list below with calls of the second refresh alone.
    clear_call_log(h);

    write_text_at(4, 1, -1, 1, "QUICK");     // "quick" -> "QUICK": q,u,i,c,k all change
    // The word starts at column 10, so "brown" and "brawn" differ at column 12, and the run sent
    // is that single cell.
    write_text_at(10, 1, -1, 1, "brawn");    // only the 'a' differs
    // The letters are the same as before and the attr goes from 2 to 4, which is enough to make
    // both cells count as changed.
    write_text_at(0, 3, -1, 4, "ju");        // another attr
    EXPECT_EQ(refresh_terminal(), 0);
    EXPECT_EQ(describe_draw_calls(h),
              "text(4,1,n=5,attr=1,\"QUICK\")\n"
              "text(12,1,n=1,attr=1,\"a\")\n"
              "text(0,3,n=2,attr=4,\"ju\")\n");
    // Rows 1 and 3 each report once, although row 1 sent two separate runs.
    EXPECT_EQ(count_actions(h, action_row_done), 2);
    EXPECT_EQ(count_actions(h, action_frame_done), 1);
    EXPECT_EQ(headless_row_text(h, 1), "The QUICK brawn fox");

    clear_call_log(h);
    // The result tells the two cases apart: 0 after a refresh that had work to do, 1 when there
    // was none.
    EXPECT_EQ(refresh_terminal(), 1);   // nothing dirty, cursor unchanged
    EXPECT_TRUE(h->calls.empty());
}

TEST_F(TerminalRefresh, RunsSplitAtEachNewAttrAndBlankRunsAreErased)
{
    write_text_at(0, 0, -1, 1, "ab");
    write_text_at(2, 0, -1, 2, "cd");
    write_text_at(4, 0, -1, 0, "  ");
    write_text_at(6, 0, -1, 1, "e");
    refresh_terminal();
    // The attr changes at columns 2, 4 and 6, which gives four runs from one unbroken stretch of
    // cells.
    EXPECT_EQ(describe_draw_calls(h),
              "text(0,0,n=2,attr=1,\"ab\")\n"
              "text(2,0,n=2,attr=2,\"cd\")\n"
              "erase(4,0,n=2)\n"
              "text(6,0,n=1,attr=1,\"e\")\n");

    clear_call_log(h);
    // With this flag set, a run in attr 0 reaches the text hook instead of the erase hook.
    h->term.blank_as_text = 1;
    write_text_at(4, 0, -1, 0, "xy");
    refresh_terminal();
    EXPECT_EQ(describe_draw_calls(h), "text(4,0,n=2,attr=0,\"xy\")\n");
}

TEST_F(TerminalRefresh, OnlyDirtyRowsAreSentAndReported)
{
    write_text_at(0, 2, -1, 1, "x");
    write_text_at(0, 4, -1, 1, "y");
    refresh_terminal();
    std::string rows;
    for (const headless_call &call : h->calls) {
        // The action's value is the row number, so rows 2 and 4 build the string "24". This checks
        // the order of the reports as well as which rows were reported.
        if (call.kind == call_action && call.code == action_row_done) rows += std::to_string(call.value);
    }
    EXPECT_EQ(rows, "24");
    EXPECT_TRUE(nothing_dirty());
    for (int y = 0; y < 5; y++) {
        // A first column greater than the last one is how a row records an empty dirty range.
        EXPECT_GT(h->term.dirty_col_first[y], h->term.dirty_col_last[y]);
    }

    clear_call_log(h);
    h->term.no_row_done = 1;
    write_text_at(0, 2, -1, 1, "z");
    refresh_terminal();
    EXPECT_EQ(count_actions(h, action_row_done), 0);
}

// Changing only the first byte of a pair ("ア" 83 41 to "帰" 8B 41) gives a run that
// ends with the first byte; the hook draws it with the byte after the run.
TEST_F(TerminalRefresh, RunEndingWithAFirstByteDrawsTheWholePair)
{
    write_text_at(2, 0, -1, 1, "ア");
    refresh_terminal();
    clear_call_log(h);
    write_text_at(2, 0, -1, 1, "帰");
    refresh_terminal();
    // The call covers one cell because the second byte, 41, did not change. Half a pair cannot be
    // converted to UTF-8, so the log shows the replacement character, while the row below holds
    // the whole new pair.
    EXPECT_EQ(describe_draw_calls(h), "text(2,0,n=1,attr=1,\"\xEF\xBF\xBD\")\n");
    EXPECT_EQ(headless_row_text(h, 0), "  帰");
    EXPECT_EQ(headless_row_utf8(h, 0), u8"  帰");
}

TEST_F(TerminalRefresh, PairInTheBottomRightCornerIsSentWhole)
{
    // Columns 18 and 19 of row 4 are the last two cells of this terminal, so the pair ends exactly
    // at its corner.
    write_text_at(18, 4, -1, 1, "ア");
    refresh_terminal();
    write_text_at(18, 4, -1, 1, "帰");
    refresh_terminal();
    EXPECT_EQ(headless_row_text(h, 4), "                  帰");
    // A first byte written alone into the last cell: the hook may look at the byte after
    // it, which lies in the plane's spare byte (checked under the sanitizers).
    set_wanted_cell(19, 4, 1, static_cast<char>(0x88), 0, 0);
    refresh_terminal();
}

TEST_F(TerminalRefresh, SpareLastCellIsNeverSent)
{
    h->term.spare_last_cell = 1;
    // The five letters cover columns 15 to 19. The "!" lands in the spare cell, which cuts the
    // expected run to four.
    write_text_at(15, 4, -1, 1, "edge!");
    refresh_terminal();
    EXPECT_EQ(describe_draw_calls(h), "text(15,4,n=4,attr=1,\"edge\")\n");
    clear_call_log(h);
    write_char_at(19, 4, 1, '?');
    refresh_terminal();
    EXPECT_EQ(describe_draw_calls(h), "");
    repaint_terminal();
    for (const headless_call &call : h->calls) {
        if (call.y == 4 && (call.kind == call_text || call.kind == call_erase)) {
            // x + n is the column just past the run, so a limit of 19 means that column 18 is the
            // last one touched.
            EXPECT_LE(call.x + call.n, 19);
        }
    }
}

TEST_F(TerminalRefresh, TotalEraseClearsTheWindowAndResendsEveryCell)
{
    h->term.blank_attr = 1;
    blank_terminal();
    write_text_at(0, 0, -1, 1, "keep");
    refresh_terminal();
    clear_call_log(h);
    repaint_terminal();
    // The clear has to come first, since a later one would wipe the text that was just sent again.
    EXPECT_EQ(h->calls.front().kind, call_action);
    EXPECT_EQ(h->calls.front().code, action_clear_window);
    // Blank cells are what the cleared window shows already: only the text goes again.
    EXPECT_EQ(describe_draw_calls(h), "text(0,0,n=4,attr=1,\"keep\")\n");
    EXPECT_EQ(headless_row_text(h, 0), "keep");
    EXPECT_FALSE(h->term.total_erase);
}

TEST_F(TerminalRefresh, HardwareCursor)
{
    place_cursor(3, 2);
    set_cursor_visibility(1);
    refresh_terminal();
    // Showing the cursor moves it before turning it on. Hiding it, further down, turns it off
    // before the move.
    EXPECT_EQ(describe_call_log(h), "cursor(3,2)\naction(cursor_visibility,1)\naction(frame_done,0)\n");
    EXPECT_TRUE(h->hardware_cursor_visible);

    clear_call_log(h);
    set_cursor_visibility(0);
    refresh_terminal();
    EXPECT_EQ(describe_call_log(h), "action(cursor_visibility,0)\ncursor(3,2)\naction(frame_done,0)\n");

    clear_call_log(h);
    // Five letters from column 15 leave the write position at 20, beyond the last column. The
    // window's cursor is expected to stop at 19.
    write_text_at(15, 2, -1, 1, "abcde");   // unusable now
    refresh_terminal();
    EXPECT_EQ(h->cursor_x, 19);
    EXPECT_EQ(h->cursor_y, 2);
}

TEST_F(TerminalRefresh, SoftCursorRedrawsItsOldCellAndWidensOverPairs)
{
    h->term.soft_cursor = 1;
    // "a" takes column 0 and the pair takes columns 1 and 2, so a cursor at column 1 has to cover
    // two cells.
    write_text_at(0, 1, -1, 1, "a日");
    place_cursor(1, 1);
    set_cursor_visibility(1);
    refresh_terminal();
    EXPECT_EQ(count_calls(h, call_wide_cursor), 1);
    EXPECT_EQ(h->cursor_x, 1);
    EXPECT_TRUE(h->cursor_wide);

    clear_call_log(h);
    place_cursor(0, 1);
    refresh_terminal();
    // The pair under the old cursor is drawn again, both cells, before the new cursor.
    EXPECT_EQ(describe_call_log(h), u8"text(1,1,n=2,attr=1,\"日\")\ncursor(0,1)\naction(frame_done,0)\n");

    clear_call_log(h);
    // The old cursor now sits at column 2, yet the redraw expected after the next move still
    // starts at column 1 and covers both halves.
    place_cursor(2, 1);   // on the second half
    refresh_terminal();
    clear_call_log(h);
    place_cursor(0, 1);
    refresh_terminal();
    EXPECT_EQ(describe_call_log(h), u8"text(1,1,n=2,attr=1,\"日\")\ncursor(0,1)\naction(frame_done,0)\n");

    clear_call_log(h);
    // Hiding a soft cursor is done by drawing the cell beneath it again. Unlike the hardware case,
    // no visibility action and no cursor call is expected.
    set_cursor_visibility(0);
    refresh_terminal();
    EXPECT_EQ(describe_call_log(h), "text(0,1,n=1,attr=1,\"a\")\naction(frame_done,0)\n");
}

TEST_F(TerminalRefresh, MixedRowsSendPicturesAloneAndSkipFillers)
{
    h->term.high_bit_pictures = 1;
    write_text_at(0, 0, -1, 1, "ab");
    place_cursor(2, 0);
    // The wide write fills columns 2 and 3. Column 3 is the filler, so one picture of n=1 is sent
    // and the next text run starts at column 4.
    write_wide_char_at_cursor(0x84, static_cast<char>(0x85));
    write_text_at(4, 0, -1, 1, "cd");
    // The last two arguments are the tile's attr and character, which the picture call hands over
    // separately from the cell's own pair of values.
    set_wanted_cell(6, 0, 0x90, static_cast<char>(0x91), 3, '.');
    refresh_terminal();
    EXPECT_EQ(describe_draw_calls(h),
              "text(0,0,n=2,attr=1,\"ab\")\n"
              "picture(2,0,n=1)\n"
              "text(4,0,n=2,attr=1,\"cd\")\n"
              "picture(6,0,n=1)\n");
    const auto pictures = calls_of_kind(h, call_picture);
    EXPECT_EQ(pictures[1].tile_attrs, "\x03");
    EXPECT_EQ(pictures[1].tile_chars, ".");
    // The window marks each picture cell with "*", and the filler at column 3 is marked too,
    // although it was not sent by itself.
    EXPECT_EQ(headless_row_text(h, 0), "ab**cd*");

    // A new tile under the same picture counts as a change.
    clear_call_log(h);
    // Attr and character stay at 0x90 and 0x91. The tile values alone change, from 3 and "." to 4
    // and 0.
    set_wanted_cell(6, 0, 0x90, static_cast<char>(0x91), 4, 0);
    refresh_terminal();
    EXPECT_EQ(describe_draw_calls(h), "picture(6,0,n=1)\n");
}

TEST_F(TerminalRefresh, AllPicturesSendsRunsRegardlessOfAttr)
{
    h->term.all_pictures = 1;
    repaint_terminal();   // the window now holds the tile planes too
    clear_call_log(h);
    write_text_at(0, 2, -1, 1, "ab");
    write_text_at(2, 2, -1, 5, "cd");
    write_text_at(10, 2, -1, 5, "e");
    refresh_terminal();
    // Columns 0 to 3 form one run although the attr changes at column 2. The unchanged columns 4
    // to 9 are what separates the second call.
    EXPECT_EQ(describe_draw_calls(h), "picture(0,2,n=4)\npicture(10,2,n=1)\n");
    // Since a run may mix attrs, the hook gets one attr for each cell.
    EXPECT_EQ(calls_of_kind(h, call_picture)[0].attrs, "\x01\x01\x05\x05");
}

TEST_F(TerminalRefresh, RepaintAreaResendsTheRectangleWidenedOverPairs)
{
    write_text_at(0, 1, -1, 1, "ab日cd");
    write_text_at(0, 2, -1, 1, "efghij");
    refresh_terminal();
    clear_call_log(h);
    // The corners are inclusive: columns 3 to 4 of rows 1 to 2. In row 1 column 3 is the second
    // half of a pair, so that row starts at column 2 and sends three cells. Row 2 has no pair
    // there and sends two.
    repaint_terminal_area(3, 1, 4, 2);
    EXPECT_EQ(describe_draw_calls(h),
              u8"text(2,1,n=3,attr=1,\"日c\")\n"
              "text(3,2,n=2,attr=1,\"hi\")\n");
}

TEST_F(TerminalRefresh, RepaintAreaKeepsChangesWaitingElsewhere)
{
    // Refreshing first leaves the two writes below as the changes still waiting.
    refresh_terminal();
    write_text_at(15, 0, -1, 1, "top");
    write_text_at(0, 4, -1, 1, "low");
    clear_call_log(h);
    // The area lies wholly in row 2, while the waiting text is in rows 0 and 4. Both must still
    // reach the window instead of being forgotten.
    repaint_terminal_area(0, 2, 3, 2);
    EXPECT_EQ(headless_row_text(h, 0), "               top");
    EXPECT_EQ(headless_row_text(h, 4), "low");
    repaint_terminal_area(-5, -5, 99, 99);   // clamped to the whole terminal
    EXPECT_EQ(headless_row_text(h, 0), "               top");
}

// Random writes of every kind, refreshed now and then: the pairs of the wanted screen
// stay whole and the window always ends up showing exactly the wanted screen.
TEST_F(TerminalRefresh, WindowFollowsRandomWritesAndPairsStayWhole)
{
    struct mode {
        const char *name;
        bool soft_cursor;
        bool high_bit_pictures;
    } modes[] = {{"text rows", false, false}, {"mixed rows", true, true}};
    const char *pieces[] = {"ア", "日本", "a", "bc", "表示", " ", "ソ", "xyz", "■", "ﾀﾛ"};
    for (const mode &m : modes) {
        SCOPED_TRACE(m.name);
        // Each mode starts on a newly opened terminal, so the flags are set after this call.
        // Positions below are drawn from the same 17 columns and 4 rows.
        open(17, 4);
        h->term.soft_cursor = m.soft_cursor;
        h->term.high_bit_pictures = m.high_bit_pictures;
        h->term.blank_as_text = 1;
        // The same seed for both modes replays the same writes, so a step number in a failure can
        // be compared between them.
        std::mt19937 random(12345);
        for (int step = 0; step < 3000; step++) {
            const int x = static_cast<int>(random() % 17);
            const int y = static_cast<int>(random() % 4);
            const byte attr = static_cast<byte>(1 + random() % 3);
            switch (random() % 6) {
            case 0:
            case 1: {
                std::string text;
                // k starts at 0 to 3 and counts down to 0, giving one to four pieces, at most 16
                // bytes. From a high x the text runs past the right edge, and it can split there
                // inside a pair.
                for (int k = random() % 4; k >= 0; k--) text += pieces[random() % 10];
                // The length is in bytes, so a pair counts as two cells.
                set_wanted_text(x, y, static_cast<int>(text.size()), attr, text.c_str());
                break;
            }
            case 2:
                set_wanted_cell(x, y, attr, static_cast<char>('A' + random() % 26), 0, 0);
                break;
            case 3:
                // The count can be 0, and a short blank may start or end in the middle of a pair
                // written earlier.
                blank_cells(x, y, static_cast<int>(random() % 5));
                break;
            case 4:
                place_cursor(x, y);
                write_wide_char_at_cursor(attr, static_cast<char>('0' + random() % 10));
                break;
            case 5:
                place_cursor(x, y);
                set_cursor_visibility(static_cast<int>(random() % 2));
                break;
            }
            // Checking after each write, before any refresh, ties a broken pair to the step that
            // caused it.
            ASSERT_EQ(broken_pairs(&h->term), "") << "step " << step;
            // About one step in five refreshes, so several overlapping writes usually pile up
            // before the window is compared.
            if (random() % 5 == 0) {
                refresh_terminal();
                for (int row = 0; row < 4; row++) {
                    std::string wanted_row = read_wanted_row(row, true);
                    ASSERT_EQ(headless_row_text(h, row, true), wanted_row) << "step " << step << " row " << row;
                    // The attrs are compared cell by cell, because a character can be right on the
                    // window while its attr is stale.
                    for (int col = 0; col < 17; col++) {
                        ASSERT_EQ(headless_cell_at(h, col, row).attr, attr_at(col, row))
                            << "step " << step << " cell " << col << "," << row;
                    }
                }
            }
        }
    }
}

}  // namespace
