// Tests of the virtual terminal's writes and life cycle: cell and text writes that keep
// Shift-JIS pairs whole, cursor writes at the right edge, blanking, the backup and spare
// screens, resize, selection and the key ring. Literals are Shift-JIS bytes.

#include "core/terminal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/japanese_text.h"
#include "core/terminal_screens.h"
#include "support/terminal_test_support.h"

namespace {

using Terminal = terminal_fixture;

// --- text writes and Shift-JIS pairs ---

TEST_F(Terminal, LetterOverSecondCharacterBlanksTheBrokenFirst)
{
    // The two pairs fill columns 0-1 and 2-3, so the 'x' at column 1 replaces the second half of
    // the first pair. The first byte left at column 0 would then be taken together with the 'x',
    // which is why it has to become a blank while columns 2-3 keep their flags.
    set_wanted_text(0, 0, 4, 1, "アイ");
    set_wanted_text(1, 0, 1, 1, "x");
    EXPECT_EQ(read_wanted_row(0), " xイ");
    EXPECT_EQ(flags_at(0, 0), 0);
    EXPECT_EQ(flags_at(1, 0), 0);
    EXPECT_EQ(flags_at(2, 0), PAIR_FIRST);
    EXPECT_EQ(flags_at(3, 0), PAIR_SECOND);
    EXPECT_EQ(broken_pairs(&h->term), "");
}

TEST_F(Terminal, ByteOverFirstHalfBlanksTheOrphanedSecond)
{
    // Here the 'a' replaces the first half at column 5 and strands the second half at column 6.
    // The write itself is one column wide, yet the dirty range must take in the blanked neighbour,
    // or the old half would stay on the screen.
    set_wanted_text(5, 1, 2, 1, "日");
    set_wanted_text(5, 1, 1, 1, "a");
    EXPECT_EQ(read_wanted_row(1), "     a");
    EXPECT_EQ(flags_at(6, 1), 0);
    EXPECT_TRUE(dirty_covers(1, 5, 6));
}

TEST_F(Terminal, SameTextAgainIsMarkedAndResent)
{
    // The pairs take columns 0-1 and 2-3 and the 'a' takes column 4. The refresh settles this
    // first draw, so the dirty range checked below comes from the second write alone.
    set_wanted_text(0, 2, 5, 3, "日本a");
    refresh_terminal();
    clear_call_log(h);
    set_wanted_text(0, 2, 5, 3, "日本a");
    // The pairs are rewritten (a first byte is always resent); the unchanged 'a' is not.
    EXPECT_TRUE(dirty_covers(2, 0, 3));
    EXPECT_EQ(h->term.dirty_col_last[2], 3);
    refresh_terminal();
    const auto runs = calls_of_kind(h, call_text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].x, 0);
    // The second bytes equal what was drawn before and are not sent again, so the two pairs come
    // out as two runs of one byte each, at columns 0 and 2.
    EXPECT_EQ(runs[0].bytes, std::string("\x93", 1));
    EXPECT_EQ(runs[1].x, 2);
    EXPECT_EQ(runs[1].bytes, std::string("\x96", 1));
}

// "XA" over "ア" (0x83 0x41): the 'A' is the same byte as the old second half, but it
// now stands alone and must be flagged so and sent again.
TEST_F(Terminal, UnchangedByteThatWasHalfOfAPairIsRewritten)
{
    set_wanted_text(0, 0, 2, 1, "ア");
    refresh_terminal();
    clear_call_log(h);
    set_wanted_text(0, 0, 2, 1, "XA");
    EXPECT_EQ(flags_at(1, 0), 0);
    EXPECT_TRUE(dirty_covers(0, 0, 1));
    refresh_terminal();
    const auto runs = calls_of_kind(h, call_text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].bytes, "XA");
    EXPECT_EQ(headless_row_text(h, 0), "XA");
}

TEST_F(Terminal, SingleCellWriteOverEitherHalfBlanksTheOther)
{
    struct write_case {
        int x;            // the cell written
        int orphan;       // the other half of the pair
    } cases[] = {{3, 4}, {4, 3}};
    for (const write_case &c : cases) {
        SCOPED_TRACE(c.x);
        // "表" is 0x95 0x5C, so its second byte has the value of a backslash: the pair flags, not
        // the byte, tell that column 4 is half of a character. Writing it at the top of each pass
        // also restores the pair that the pass before broke.
        set_wanted_text(3, 0, 2, 1, "表");
        refresh_terminal();
        write_cell_at(c.x, 0, 2, 'q');
        EXPECT_EQ(char_at(c.x, 0), 'q');
        EXPECT_EQ(char_at(c.orphan, 0), ' ');
        EXPECT_EQ(flags_at(c.orphan, 0), 0);
        EXPECT_TRUE(dirty_covers(0, 3, 4));
        EXPECT_EQ(broken_pairs(&h->term), "");
    }
}

// A single-cell write is compared with the cell already wanted there before it is marked, unlike
// the first byte of a pair, which is resent even when it is the same.
TEST_F(Terminal, SingleCellWriteOfTheSameValuesMarksNothing)
{
    set_wanted_cell(2, 2, 4, 'z', 0, 0);
    refresh_terminal();
    set_wanted_cell(2, 2, 4, 'z', 0, 0);
    EXPECT_TRUE(nothing_dirty());
}

TEST_F(Terminal, TileValueZeroKeepsThePresentTile)
{
    set_wanted_cell(1, 1, 0x81, static_cast<char>(0x82), 7, 9);
    // Zero in the last two arguments means "leave the tile as it is", not "clear it": 7 and 9
    // survive a write that asks for a different attr and char.
    set_wanted_cell(1, 1, 0x83, static_cast<char>(0x84), 0, 0);
    EXPECT_EQ(wanted()->tile_attr[1][1], 7);
    EXPECT_EQ(wanted()->tile_char[1][1], 9);
}

TEST_F(Terminal, TextIsClippedToItsRow)
{
    // Four of the twenty columns are left from column 16, so "abcd" is kept and "efghij" is
    // dropped. Nothing runs on into row 2, and the dirty range ends at column 19, the last one.
    set_wanted_text(16, 1, 10, 1, "abcdefghij");
    EXPECT_EQ(read_wanted_row(1), "                abcd");
    EXPECT_EQ(read_wanted_row(2), "");
    EXPECT_EQ(h->term.dirty_col_last[1], 19);
}

TEST_F(Terminal, FirstByteInTheLastColumnBecomesABlank)
{
    set_wanted_text(17, 0, 4, 1, "abア");
    // The 'a' and 'b' take columns 17 and 18, and the first byte of "ア" would stand at 19 with no
    // column for its second. The row is read with its trailing blanks kept, since the trimmed form
    // could not show that column 19 holds a blank.
    EXPECT_EQ(read_wanted_row(0, true).substr(17), "ab ");
    EXPECT_EQ(flags_at(19, 0), 0);
    EXPECT_EQ(broken_pairs(&h->term), "");
}

TEST_F(Terminal, EmptyTextOrLeadingZeroWritesNothing)
{
    // Either limit ends the write on its own: a count of 0 with text present, and a terminator at
    // once with a count of 3.
    set_wanted_text(0, 0, 0, 1, "abc");
    set_wanted_text(0, 0, 3, 1, "");
    EXPECT_TRUE(nothing_dirty());
}

TEST_F(Terminal, PictureAttrNeverStartsAPair)
{
    // In ordinary text 0x88 would be the first byte of a Shift-JIS pair. The attr 0x85 has its
    // high bit set, which makes both cells pictures, so the attr has to be looked at before the
    // bytes are.
    set_wanted_text(0, 3, 2, 0x85, "\x88\x89");
    EXPECT_EQ(flags_at(0, 3), 0);
    EXPECT_EQ(flags_at(1, 3), 0);
}

// --- cursor writes ---

TEST_F(Terminal, TextEndingAtTheRightEdgeLeavesTheCursorUnusable)
{
    ASSERT_EQ(place_cursor(15, 0), 0);
    // A count of -1 takes the whole string. "hello" covers columns 15 to 19, and because the edge
    // is reached the result is the number of bytes written, 5, instead of 0.
    EXPECT_EQ(write_text_at_cursor(-1, 1, "hello"), 5);
    int x = 0, y = 0;
    EXPECT_EQ(query_cursor_position(&x, &y), 1);
    // The cursor now stands at 20, one past the last column. In that state a query returns 1 and
    // the cursor writes are refused with -1 until place_cursor gives it a column inside the row
    // again.
    EXPECT_EQ(x, 20);
    EXPECT_EQ(write_char_at_cursor(1, 'a'), -1);
    EXPECT_EQ(write_text_at_cursor(-1, 1, "a"), -1);
    EXPECT_EQ(write_wide_char_at_cursor(1, 'a'), -1);
    EXPECT_EQ(place_cursor(0, 0), 0);
    EXPECT_EQ(query_cursor_position(&x, &y), 0);
}

TEST_F(Terminal, TextWritesReportTheEdge)
{
    struct text_case {
        int x;
        // Largest number of bytes to take, or -1 for the whole string. A terminator that comes
        // sooner wins: 9 with "abc" still writes three bytes.
        int n;
        const char *text;
        // 0 while the cursor is still usable after the write, otherwise how many bytes fitted
        // before the edge: "abc" from column 18 gives 2.
        int result;
        const char *row;
    } cases[] = {
        {0, -1, "abc", 0, "abc"},
        {0, 2, "abc", 0, "ab"},
        {0, 9, "abc", 0, "abc"},
        {18, -1, "abc", 2, "                  ab"},
        {10, -1, "0123456789012345678901234", 10, "          0123456789"},
    };
    for (const text_case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each case compares a whole row, so text left by a longer case before it would spoil the
        // comparison.
        blank_terminal();
        EXPECT_EQ(write_text_at(c.x, 1, c.n, 1, c.text), c.result);
        EXPECT_EQ(read_wanted_row(1), c.row);
    }
    // The screen is 20 by 5, so column 20 and row 5 are the first coordinates outside it.
    EXPECT_EQ(write_text_at(20, 1, -1, 1, "a"), -1);
    EXPECT_EQ(write_text_at(0, 5, -1, 1, "a"), -1);
}

TEST_F(Terminal, CharWrites)
{
    EXPECT_EQ(write_char_at(18, 4, 1, 'a'), 0);
    // A zero char is refused with -2 and does not move the cursor: the 'b' that follows still
    // lands in column 19, right after the 'a', and returns 1 because it uses up the row.
    EXPECT_EQ(write_char_at_cursor(1, 0), -2);
    EXPECT_EQ(write_char_at_cursor(1, 'b'), 1);
    EXPECT_EQ(read_wanted_row(4), "                  ab");
    EXPECT_EQ(write_char_at(-1, 0, 1, 'a'), -1);
    EXPECT_EQ(write_cell_at(20, 0, 1, 'a'), -1);
    EXPECT_EQ(write_cell_at(0, 0, 1, 0), -2);
    EXPECT_EQ(write_cell_at(3, 0, 1, 'c'), 0);
    int x = -1, y = -1;
    query_cursor_position(&x, &y);
    EXPECT_EQ(x, 20);   // write_cell_at leaves the cursor alone
}

TEST_F(Terminal, WideCharacters)
{
    // ASCII becomes its full-width pair.
    EXPECT_EQ(write_wide_char_at(0, 0, 5, 'A'), 0);
    EXPECT_EQ(std::string(read_wanted_row(0)), "Ａ");
    EXPECT_EQ(flags_at(0, 0), PAIR_FIRST);
    // The first write moved the cursor on by two columns, so this pair goes to columns 2-3. Code
    // 127 has a full-width form of its own, the solid block.
    EXPECT_EQ(write_wide_char_at_cursor(5, 127), 0);
    EXPECT_EQ(read_wanted_row(0), "Ａ■");
    // A picture is followed by its filler.
    EXPECT_EQ(write_wide_char_at(4, 0, 0x81, static_cast<char>(0x90)), 0);
    // The filler has 0xFF as both attr and char. Blanking later relies on finding it to take a
    // picture and its filler away together.
    EXPECT_EQ(attr_at(5, 0), 0xFF);
    EXPECT_EQ(static_cast<byte>(char_at(5, 0)), 0xFF);
    // Any other char is followed by a white blank.
    EXPECT_EQ(write_wide_char_at(6, 0, 3, '\t'), 0);
    EXPECT_EQ(char_at(6, 0), '\t');
    EXPECT_EQ(attr_at(7, 0), 1);
    EXPECT_EQ(char_at(7, 0), ' ');
    // Reaching the edge.
    EXPECT_EQ(write_wide_char_at(18, 0, 5, 'B'), 1);
    int x, y;
    EXPECT_EQ(query_cursor_position(&x, &y), 1);
    EXPECT_EQ(write_wide_char_at(0, 1, 5, 0), -2);
}

TEST_F(Terminal, WideCharacterInTheLastColumnWritesABlank)
{
    // The 'x' is there so that the blank found afterwards can only come from the wide write. One
    // column cannot hold a pair, so a blank goes in its place, and the cursor is used up just as
    // after a full write.
    write_char_at(19, 2, 1, 'x');
    EXPECT_EQ(write_wide_char_at(19, 2, 5, 'A'), 1);
    EXPECT_EQ(char_at(19, 2), ' ');
    EXPECT_EQ(flags_at(19, 2), 0);
    int x, y;
    EXPECT_EQ(query_cursor_position(&x, &y), 1);
    EXPECT_EQ(write_char_at_cursor(1, 'a'), -1);
}

TEST_F(Terminal, CursorQueries)
{
    int visible = -1;
    EXPECT_EQ(set_cursor_visibility(1), 0);
    // A result of 1 means that the visibility was already as asked.
    EXPECT_EQ(set_cursor_visibility(1), 1);
    query_cursor_visibility(&visible);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(place_cursor(20, 0), -1);
    EXPECT_EQ(place_cursor(0, 5), -1);
    EXPECT_EQ(place_cursor(19, 4), 0);
    int w = 0, ht = 0;
    query_terminal_size(&w, &ht);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(ht, 5);
    byte attr = 0, flags = 0;
    char ch = 0;
    set_wanted_text(0, 0, 2, 6, "日");
    // Column 1 is the second half of the pair: it carries the attr of the whole character, 6, and
    // its own flag.
    EXPECT_EQ(query_cell_with_flags(1, 0, &attr, &ch, &flags), 0);
    EXPECT_EQ(attr, 6);
    EXPECT_EQ(flags, PAIR_SECOND);
    EXPECT_EQ(query_cell(20, 0, &attr, &ch), -1);
}

// --- blanking ---

TEST_F(Terminal, BlankingWidensOverPairsAndFillers)
{
    struct blank_case {
        const char *name;
        int start;
        int n;
        // The columns that really go blank, which may be more than start and n ask for: asking for
        // column 3 alone takes 2 as well, because 2-3 is a pair, and asking for 6 alone takes 7.
        int first_blanked;
        int last_blanked;
    } cases[] = {
        {"second half of a pair", 3, 1, 2, 3},
        {"first half at the end", 6, 1, 6, 7},
        {"filler of a picture", 9, 1, 8, 9},
        {"cut at the right edge", 17, 99, 17, 19},
    };
    for (const blank_case &c : cases) {
        SCOPED_TRACE(c.name);
        blank_terminal();
        write_text_at(0, 1, -1, 1, "ab日cdア");   // pairs at 2-3 and 6-7
        place_cursor(8, 1);
        write_wide_char_at_cursor(0x82, static_cast<char>(0x83));   // picture at 8, filler at 9
        write_text_at(10, 1, -1, 1, "0123456789");
        refresh_terminal();
        EXPECT_EQ(blank_cells(c.start, 1, c.n), 0);
        for (int x = 0; x < 20; x++) {
            const bool blanked = x >= c.first_blanked && x <= c.last_blanked;
            // The row is filled to its last column, and the text in it has attr 1, so a space with
            // attr 0 can only be a cell that blank_cells cleared. Comparing with the flag for
            // every column catches blanking too much as well as too little.
            EXPECT_EQ(char_at(x, 1) == ' ' && attr_at(x, 1) == 0, blanked) << "column " << x;
            if (blanked) {
                EXPECT_EQ(flags_at(x, 1), 0) << "column " << x;
            }
        }
        int x = 0, y = 0;
        query_cursor_position(&x, &y);
        // The cursor goes to the column that was asked for, not to the widened start: 3 in the
        // first case, although blanking began at 2.
        EXPECT_EQ(x, c.start);
        EXPECT_EQ(broken_pairs(&h->term), "");
    }
    EXPECT_EQ(blank_cells(20, 0, 1), -1);
}

// A blanked pair must not stay flagged: "B" at 10 would otherwise be wiped out by
// the "A" written on the old second half.
TEST_F(Terminal, BlankedPairIsNoLongerAPair)
{
    set_wanted_text(10, 0, 2, 1, "日");
    blank_cells(10, 0, 2);
    set_wanted_text(10, 0, 1, 1, "B");
    set_wanted_text(11, 0, 1, 1, "A");
    EXPECT_EQ(read_wanted_row(0), "          BA");
}

TEST_F(Terminal, BlankTerminal)
{
    // An unusual blank makes the check tell a cell filled with the terminal's own blank from one
    // that just holds a space or zero.
    h->term.blank_attr = 2;
    h->term.blank_char = '.';
    set_wanted_text(3, 3, 2, 1, "日");
    set_cursor_visibility(1);
    // Eight letters from column 15 run over the edge and leave the cursor unusable. Blanking must
    // bring it back to (0, 0) in a usable state, yet leave its visibility alone.
    write_text_at(15, 4, -1, 1, "abcdefgh");
    EXPECT_EQ(blank_terminal(), 0);
    int x = -1, y = -1, visible = 0;
    EXPECT_EQ(query_cursor_position(&x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    query_cursor_visibility(&visible);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(read_wanted_row(3), "....................");
    EXPECT_EQ(flags_at(3, 3), 0);
    EXPECT_EQ(attr_at(19, 4), 2);
    EXPECT_TRUE(h->term.total_erase);
    EXPECT_TRUE(dirty_covers(0, 0, 19));
    EXPECT_TRUE(dirty_covers(4, 0, 19));
}

// --- screens set aside, resize ---

TEST_F(Terminal, BackupAndSpareScreens)
{
    write_text_at(0, 0, -1, 1, "saved");
    place_cursor(3, 2);
    // The backup holds the cursor as well as the cells. Writing "other" moves the cursor to (5,
    // 0), so finding (3, 2) after the restore shows that it came from the backup.
    save_screen_backup();
    write_text_at(0, 0, -1, 1, "other");
    restore_screen_backup();
    EXPECT_EQ(read_wanted_row(0), "saved");
    int x, y;
    query_cursor_position(&x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
    // Row 4 was never written to, but a restore replaces the whole screen and so marks every
    // column of it for drawing.
    EXPECT_TRUE(dirty_covers(4, 0, 19));

    // The spare screen is blank the first time it is swapped in. Each swap exchanges the two
    // screens instead of copying one, so "spare" is still there at the third swap.
    swap_spare_screen();
    EXPECT_EQ(read_wanted_row(0), "");
    write_text_at(0, 0, -1, 1, "spare");
    swap_spare_screen();
    EXPECT_EQ(read_wanted_row(0), "saved");
    swap_spare_screen();
    EXPECT_EQ(read_wanted_row(0), "spare");
}

TEST_F(Terminal, RestoreWithoutSaveGivesZeroCells)
{
    write_text_at(0, 0, -1, 1, "text");
    restore_screen_backup();
    byte attr = 9;
    char ch = 9;
    query_cell(0, 0, &attr, &ch);
    // The cell holds char 0, not the blank char ' '. Both variables start at 9 so that a query
    // which stored nothing would show.
    EXPECT_EQ(attr, 0);
    EXPECT_EQ(ch, 0);
}

TEST_F(Terminal, ShrinkKeepsTheTopLeftAndRetiresACursorBeyondTheEdge)
{
    write_text_at(0, 0, -1, 1, "0123456789abcdefghij");
    write_text_at(0, 4, -1, 1, "bottom");
    save_screen_backup();
    place_cursor(15, 1);
    // Column 15 does not exist in a row of ten, so the present cursor becomes unusable. The backup
    // is cut to the new size too, and its cursor is judged separately: column 6 would fit, but row
    // 4 is beyond the three rows left.
    EXPECT_EQ(change_terminal_size(10, 3), 0);
    EXPECT_EQ(h->term.width, 10);
    EXPECT_EQ(read_wanted_row(0), "0123456789");
    int x, y;
    EXPECT_EQ(query_cursor_position(&x, &y), 1);
    EXPECT_EQ(h->term.backup->cursor_unusable, 1);   // it stood at column 6 of row 4
    EXPECT_TRUE(h->term.total_erase);
    restore_screen_backup();
    EXPECT_EQ(read_wanted_row(0), "0123456789");
    EXPECT_TRUE(dirty_covers(2, 0, 9));
    refresh_terminal();
    EXPECT_EQ(dump_headless_screen(h), "0123456789\n\n\n");
}

TEST_F(Terminal, ResizeRefusals)
{
    // Asking for the present size returns 1 and is not an error. Sizes outside 1 to 255, or any
    // change while fixed_shape is set, return -1 and leave the terminal as it was.
    EXPECT_EQ(change_terminal_size(20, 5), 1);
    EXPECT_EQ(change_terminal_size(0, 5), -1);
    EXPECT_EQ(change_terminal_size(20, 0), -1);
    EXPECT_EQ(change_terminal_size(256, 5), -1);
    EXPECT_EQ(change_terminal_size(20, 300), -1);
    h->term.fixed_shape = 1;
    EXPECT_EQ(change_terminal_size(30, 5), -1);
    EXPECT_EQ(h->term.width, 20);
    h->term.fixed_shape = 0;
    EXPECT_EQ(change_terminal_size(255, 255), 0);
    write_char_at(254, 254, 1, 'z');
    EXPECT_EQ(char_at(254, 254), 'z');
}

TEST(TerminalSetup, SizesBeyondAByteAreClampedAndReported)
{
    terminal t;
    // The -1 reports the clamping, not a failed setup: the terminal exists with a width of 255 and
    // still has to be destroyed.
    EXPECT_EQ(setup_terminal(&t, 300, 24, 16), -1);
    EXPECT_EQ(t.width, 255);
    destroy_terminal(&t);
    EXPECT_EQ(setup_terminal(&t, 80, 0, 0), -1);
    EXPECT_EQ(t.height, 1);
    // The ring keeps one slot free, so two slots are the fewest that can hold a key.
    EXPECT_GE(t.key_ring.size, 2);
    destroy_terminal(&t);
    EXPECT_EQ(setup_terminal(&t, 255, 255, 1024), 0);
    EXPECT_EQ(t.blank_char, ' ');
    EXPECT_EQ(t.total_erase, 1);
    EXPECT_EQ(t.mapped, 0);
    EXPECT_EQ(t.dirty_col_last[254], 254);
    destroy_terminal(&t);
}

TEST(TerminalScreens, EveryPlaneHasASpareByteAfterItsLastCell)
{
    terminal_screen *s = allocate_screen_planes(3, 2);
    for (byte **plane : {s->attr, s->chars, s->pair_flags, s->tile_attr, s->tile_char}) {
        // The planes are 3 by 2, and this index is one past the last cell. Rows lie next to each
        // other, three bytes apart, so the same step past row 0 would only reach row 1.
        EXPECT_EQ(plane[1][3], 0);   // read under the sanitizers: must lie inside the block
        EXPECT_EQ(plane[1] - plane[0], 3);
    }
    free_screen_planes(s);
}

// --- selection and the hooks asked directly ---

int activations;
// The hooks are plain function pointers that get nothing but the terminal, so the counts have to
// live outside the test, which sets them back to 0 when it starts.
int destructions;
void count_activation(terminal *) { activations++; }
void count_destruction(terminal *) { destructions++; }

TEST(TerminalSelection, ActivatesOnceAndTellsBothTerminals)
{
    activations = destructions = 0;
    headless_terminal *a = make_headless_terminal(10, 2);
    headless_terminal *b = make_headless_terminal(10, 2);
    // Making a headless terminal also selects it, so the one made last is current and already
    // mapped.
    EXPECT_EQ(active_terminal, &b->term);
    EXPECT_TRUE(b->term.mapped);
    clear_call_log(a);
    clear_call_log(b);
    b->term.hooks.hook_activate = count_activation;

    EXPECT_EQ(select_terminal(&b->term), 1);
    EXPECT_EQ(select_terminal(&a->term), 0);
    EXPECT_EQ(describe_call_log(a), "action(activation,1)\n");
    EXPECT_EQ(activations, 0);   // b was activated when it was made

    terminal c;
    setup_terminal(&c, 5, 5, 16);
    c.hooks.hook_activate = count_activation;
    c.hooks.hook_destroy = count_destruction;
    EXPECT_EQ(select_terminal(&c), 0);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(describe_call_log(a), "action(activation,1)\naction(activation,0)\n");
    // Going to another terminal and back does not run the activation hook again: it belongs to the
    // first selection, the one that maps the terminal.
    select_terminal(&a->term);
    select_terminal(&c);
    EXPECT_EQ(activations, 1);
    // c was given no action hook and no user hook, and both calls report that with -1.
    EXPECT_EQ(send_terminal_action(action_bell, 0), -1);
    EXPECT_EQ(invoke_user_hook(3), -1);
    destroy_terminal(&c);
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(active_terminal, nullptr);

    free_headless_terminal(a);
    free_headless_terminal(b);
}

TEST(TerminalSelection, NeverSelectedTerminalDrawsNothing)
{
    headless_terminal *h = make_headless_terminal(10, 2);
    select_terminal(nullptr);
    terminal t;
    setup_terminal(&t, 10, 2, 16);
    // With h's hooks and h as user data, anything t drew would turn up in h's call log, so an
    // empty log proves that nothing was drawn.
    t.hooks = h->term.hooks;
    t.user_data = h;
    active_terminal = &t;   // current, but never selected: not mapped
    clear_call_log(h);
    write_text_at(0, 0, -1, 1, "text");
    EXPECT_EQ(refresh_terminal(), 1);
    EXPECT_TRUE(h->calls.empty());
    active_terminal = nullptr;
    destroy_terminal(&t);
    free_headless_terminal(h);
}

// --- key ring ---

using TerminalKeys = terminal_fixture;

TEST_F(TerminalKeys, RingOfSixteenHoldsFifteen)
{
    // One of the sixteen slots stays free so that a full ring can be told from an empty one; 'a'
    // to 'o' use up the other fifteen.
    for (int i = 0; i < 15; i++) EXPECT_EQ(enqueue_key(static_cast<char>('a' + i)), 0);
    char key = 0;
    // The last argument says whether to take the key out. It is false here, so 'a' stays queued
    // and the ring is still full when 'z' arrives.
    EXPECT_EQ(fetch_queued_key(&key, false, false), 0);
    EXPECT_EQ(key, 'a');
    // The sixteenth key makes the ring read as empty: every queued key is lost.
    EXPECT_EQ(enqueue_key('z'), 1);
    EXPECT_EQ(fetch_queued_key(&key, false, true), 1);
    EXPECT_EQ(key, 0);
    // Zero is what a fetch stores when there is no key, so it cannot be queued as a key itself.
    EXPECT_EQ(enqueue_key(0), -1);
    EXPECT_EQ(unread_key(0), -1);
}

TEST_F(TerminalKeys, UnreadKeyIsReadNext)
{
    char key = 0;
    EXPECT_EQ(unread_key('u'), 0);
    enqueue_key('e');
    // unread_key puts a key at the reading end and enqueue_key at the other: 'u', then "ue", then
    // "vue".
    EXPECT_EQ(unread_key('v'), 0);
    std::string keys;
    while (fetch_queued_key(&key, false, true) == 0) keys += key;
    EXPECT_EQ(keys, "vue");
    for (int i = 0; i < 15; i++) unread_key('x');
    EXPECT_EQ(unread_key('y'), 1);
}

TEST_F(TerminalKeys, FetchSendsIdleAndWaitsThroughTheFrontEnd)
{
    char key = 0;
    // The number logged with wait_event is the wait argument: 0 lets the front end look for events
    // once, 1 lets it block until something comes.
    EXPECT_EQ(fetch_queued_key(&key, false, true), 1);
    EXPECT_EQ(describe_call_log(h), "action(idle,0)\naction(wait_event,0)\n");
    clear_call_log(h);
    push_script_keys(h, "k");
    EXPECT_EQ(fetch_queued_key(&key, true, false), 0);
    EXPECT_EQ(key, 'k');
    EXPECT_EQ(describe_call_log(h), "action(idle,0)\naction(wait_event,1)\n");
    clear_call_log(h);
    h->term.no_idle = 1;
    EXPECT_EQ(fetch_queued_key(&key, true, true), 0);   // still queued: no wait
    EXPECT_EQ(key, 'k');
    EXPECT_TRUE(h->calls.empty());
    // The ring is empty again and the script has no key left, so a wait that could never end is
    // turned into an exception.
    EXPECT_THROW(fetch_queued_key(&key, true, true), key_script_exhausted);
}

TEST_F(TerminalKeys, EmptyKeyRingTellsTheFrontEndFirst)
{
    enqueue_key('a');
    enqueue_key('b');
    EXPECT_EQ(empty_key_ring(), 0);
    EXPECT_EQ(describe_call_log(h), "action(discard_input,0)\n");
    char key;
    EXPECT_EQ(fetch_queued_key(&key, false, true), 1);
}

TEST(TerminalKeysWithoutFrontEnd, WaitingWithoutAnActionHookDoesNotHang)
{
    terminal t;
    setup_terminal(&t, 10, 2, 16);
    select_terminal(&t);
    char key = 'x';
    // With no front end to deliver events a real wait would last for ever, so the fetch gives up
    // with 1. The key starts as 'x' to show that it is cleared to 0.
    EXPECT_EQ(fetch_queued_key(&key, true, true), 1);
    EXPECT_EQ(key, 0);
    select_terminal(nullptr);
    destroy_terminal(&t);
}

}  // namespace
