// Tests of the line editor and the row-0 prompts: the default text and how the first
// key replaces it, Shift-JIS typing and backspace, the quantity prompt's sources of an
// answer, the yes/no and letter prompts' keys, and the rows they leave clean.
#include "core/prompts.h"

#include <string>

#include "core/line_editor.h"
#include "core/repeat_queue.h"
#include "core/screen_text.h"
#include "support/screen_test_support.h"

namespace {

// Fixture for the line editor alone. Each edit starts wherever the cursor stands, so a test has to
// place the cursor first, which the helper below does.
class LineEditor : public ScreenFixture {
protected:
    // Edits a copy of the default at (10, 5) with a buffer of size bytes.
    std::string edit(const char *initial, int size, bool *accepted = nullptr)
    {
        // The buffer is larger than the sizes the tests pass, so a default longer than the field
        // arrives whole and cutting it is left to edit_line.
        char buffer[128] = {0};
        copy_string_bounded(buffer, initial, sizeof buffer);
        place_cursor(10, 5);
        // The size includes the terminator: a size of 4 leaves room for three bytes, as "abcd"
        // giving "abc" shows.
        bool result = edit_line(buffer, size);
        if (accepted) *accepted = result;
        return buffer;
    }
};

// One scripted edit: the default text, the buffer size in bytes with its terminator, the keys fed
// in, and the text left in the buffer.
struct edit_case {
    const char *name;
    const char *initial;
    int size;
    const char *typed;
    const char *result;
};

TEST_F(LineEditor, KeysGiveTheEditedText)
{
    // Sizes are in Shift-JIS bytes. "ab日" in a size of 4 has one free byte left after "ab", too
    // few for a pair, so both halves are refused; "日本語" in a size of 6 has five usable bytes and
    // keeps two characters, four bytes. Literals such as "\x7F" "c" are split because a hex escape
    // would otherwise take the following letter as another digit.
    const edit_case cases[] = {
        {"Enter keeps the default", "1", 7, "\r", "1"},
        {"a line feed is Enter too", "1", 7, "\n", "1"},
        {"the first key replaces the default", "1", 7, "5\r", "5"},
        {"backspace first clears the default", "abc", 7, "\x08\r", ""},
        {"backspace takes back a double-byte character whole", "", 10, "日本\x08\r", "日"},
        {"DEL takes back as backspace does", "", 10, "ab\x7F" "c\r", "ac"},
        {"half-width katakana is typed", "", 10, "\xB1\xB2\r", "\xB1\xB2"},
        {"keys past the field are refused", "", 4, "abcd\r", "abc"},
        {"a pair that does not fit is refused whole", "", 4, "ab日\r", "ab"},
        {"control keys are refused", "", 7, "a\x01" "b\r", "ab"},
        {"a default longer than the field is cut at a character", "日本語", 6, "\r", "日本"},
    };
    for (const edit_case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_screen_globals();
        keys(c.typed);
        // Starts false, so that the true expected below can only come from edit_line.
        bool accepted = false;
        EXPECT_EQ(edit(c.initial, c.size, &accepted), c.result);
        EXPECT_TRUE(accepted);
        // Nothing may be left in the script: refused keys are read and dropped, and the edit ends
        // exactly at Enter.
        EXPECT_EQ(count_script_events(screen), 0u);
    }
}

TEST_F(LineEditor, RefusedKeysRingTheBellWithTheirReason)
{
    // A size of 4 holds three characters, so 'd' is the one refused key in both halves of this
    // test.
    keys("abcd\r");
    EXPECT_EQ(edit("", 4), "abc");
    EXPECT_EQ(screen_test.bells, 0);   // "ring_bell" is off: the reason is still given
    option(OPT_ring_bell, true);
    keys("abcd\r");
    EXPECT_EQ(edit("", 4), "abc");
    EXPECT_EQ(screen_test.bells, 1);
}

TEST_F(LineEditor, EscapeEmptiesTheBufferAndReportsIt)
{
    keys("ab\x1b");
    // Starts true, the opposite of what Escape must report.
    bool accepted = true;
    EXPECT_EQ(edit("1", 7, &accepted), "");
    EXPECT_FALSE(accepted);
}

TEST_F(LineEditor, DefaultShowsInYellowAndTypedTextInWhite)
{
    // Escape empties the buffer but leaves the drawn field alone, so the default can still be
    // inspected in its cell after the edit.
    key(ESCAPE_KEY);
    edit("12", 7);
    byte attr = 0;
    char ch = 0;
    query_cell(10, 5, &attr, &ch);
    EXPECT_EQ(ch, '1');
    EXPECT_EQ(attr, TEXT_ATTR_YELLOW);

    keys("9\r");
    edit("12", 7);
    query_cell(10, 5, &attr, &ch);
    EXPECT_EQ(ch, '9');
    EXPECT_EQ(attr, TEXT_ATTR_WHITE);
    // Nothing follows the 9, so replacing the default also blanked the '2' that stood in the next
    // column.
    EXPECT_EQ(row(5), std::string(10, ' ') + "9");
}

TEST_F(LineEditor, FieldEndsAtColumnEighty)
{
    char buffer[64] = "";
    // Columns 76 to 79 make a field of four, and one of them is counted for the terminator, so
    // three characters fit although the buffer has 64 bytes.
    place_cursor(76, 2);
    keys("abcdef\r");
    edit_line(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
}

class Prompts : public ScreenFixture {};

TEST_F(Prompts, TextPromptShowsItsQuestionThenClearsRowZero)
{
    // The old content serves as the default; 'n' replaces it as the first key does in the line
    // editor.
    char buffer[16] = "old";
    keys("new\r");
    EXPECT_TRUE(prompt_for_text("名前: ", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "new");
    ASSERT_FALSE(prompts().empty());
    // The first entry is row 0 as it stood at the first key wait, before anything was typed, so it
    // shows the question with the default behind it.
    EXPECT_EQ(prompts()[0], "名前: old");
    EXPECT_EQ(row(0), "");

    key(ESCAPE_KEY);
    EXPECT_FALSE(prompt_for_text("名前: ", buffer, sizeof buffer));
}

// One answer typed at the quantity prompt, with the largest quantity allowed and the number the
// caller gets.
struct quantity_case {
    const char *name;
    const char *typed;
    int max;
    int result;
};

TEST_F(Prompts, QuantityFromThePlayer)
{
    // Escape and a typed 0 both return 0, so a caller cannot tell a cancelled prompt from an
    // answer of none.
    const quantity_case cases[] = {
        {"Enter takes the default 1", "\r", 5, 1},
        {"a number", "3\r", 5, 3},
        {"a number above max gives max", "99\r", 5, 5},
        {"a letter means max", "a\r", 12, 12},
        {"ESC gives 0", "\x1b", 5, 0},
        {"0 is an answer", "0\r", 5, 0},
    };
    for (const quantity_case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_screen_globals();
        // Without this option the prompt would return 1 without reading a key. It is set after the
        // reset, so the reset cannot undo it.
        option(OPT_allow_quantity, true);
        keys(c.typed);
        EXPECT_EQ(prompt_for_quantity(nullptr, c.max), c.result);
    }
}

TEST_F(Prompts, QuantityPromptTextAndTheAnswerRecordedForRepeat)
{
    option(OPT_allow_quantity, true);
    keys("4\r");
    // A null question selects the built-in one, which names the range up to the given maximum.
    EXPECT_EQ(prompt_for_quantity(nullptr, 9), 4);
    // One entry is kept per key waited for: '4' and Enter make two.
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0], "いくつですか (0-9): 1");
    EXPECT_EQ(repeat_queue.count, 1);
    EXPECT_EQ(repeat_queue.values[0], 4);

    repeat_queue = repeat_queue_record{};   // as a new command starts afresh
    keys("2\r");
    EXPECT_EQ(prompt_for_quantity("何個売りますか? ", 9), 2);
    // Entries pile up over both calls, so index 2 is the first wait of the second prompt.
    ASSERT_EQ(prompts().size(), 4u);
    EXPECT_EQ(prompts()[2], "何個売りますか? 1");
}

TEST_F(Prompts, QuantityTakesATypedCountOrAReplayWithoutAsking)
{
    option(OPT_allow_quantity, true);
    player->command_argument = 7;
    EXPECT_EQ(prompt_for_quantity(nullptr, 20), 7);   // no key scripted: it must not ask
    // The count is used up by the prompt that takes it; left in place, it would answer the next
    // prompt too.
    EXPECT_EQ(player->command_argument, 0);

    // A typed count is limited to the maximum just as a typed answer is.
    player->command_argument = 30;
    EXPECT_EQ(prompt_for_quantity(nullptr, 20), 20);

    // ^V after a command 'd' answered with 6: the command has been taken back.
    repeat_queue = repeat_queue_record{};
    record_repeat_value('d');
    record_repeat_value(6);
    // Rewinding to 0 makes the two recorded values the next ones to be replayed.
    repeat_queue.position = 0;
    int command = 0;
    // This takes back the 'd', leaving the 6 as the next value for the prompt to find.
    ASSERT_TRUE(replay_repeat_value(&command));
    EXPECT_EQ(prompt_for_quantity(nullptr, 20), 6);
    // A replayed answer is not recorded a second time.
    EXPECT_EQ(repeat_queue.count, 2);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(Prompts, QuantityIsOneWithoutAChoice)
{
    option(OPT_allow_quantity, true);
    // A maximum of 1 gives 1 even with the option on; with it off, even a maximum of 10 gives 1.
    EXPECT_EQ(prompt_for_quantity(nullptr, 1), 1);
    option(OPT_allow_quantity, false);
    EXPECT_EQ(prompt_for_quantity(nullptr, 10), 1);
    // Not recorded: a replay would not ask either, and would hand this 1 to the
    // command's next prompt.
    EXPECT_EQ(repeat_queue.count, 0);
    EXPECT_TRUE(prompts().empty());
}

struct yes_no_case {
    const char *typed;
    bool quick;
    bool result;
    int bells;
};

TEST_F(Prompts, YesNoKeys)
{
    // In "qzy" the first two keys each ring the bell and the 'y' answers. With quick_messages a
    // 'q' is taken at once and counts as no.
    const yes_no_case cases[] = {
        {"y", false, true, 0},  {"Y", false, true, 0},   {"n", false, false, 0},
        {"N", false, false, 0}, {"\x1b", false, false, 0}, {"qzy", false, true, 2},
        {"q", true, false, 0},  {"y", true, true, 0},
    };
    for (const yes_no_case &c : cases) {
        SCOPED_TRACE(c.typed);
        reset_screen_globals();
        screen_test.bells = 0;
        // The bell sounds only with this option on, so without it the bell counts would prove
        // nothing.
        option(OPT_ring_bell, true);
        option(OPT_quick_messages, c.quick);
        keys(c.typed);
        EXPECT_EQ(ask_yes_no("扉を開けますか? "), c.result);
        EXPECT_EQ(screen_test.bells, c.bells);
        EXPECT_EQ(count_script_events(screen), 0u);
        EXPECT_EQ(row(0), "");
    }
}

TEST_F(Prompts, YesNoQuestionIsCutAtSeventyBytesOnACharacter)
{
    std::string question;
    for (int i = 0; i < 40; i++) question += "あ";   // 80 bytes
    key('n');
    ask_yes_no(question.c_str());
    ASSERT_EQ(prompts().size(), 1u);
    // Seventy bytes are 35 two-byte characters; the key hint is added after the cut, so a long
    // question cannot push it out.
    EXPECT_EQ(prompts()[0], question.substr(0, 70) + "[y/n]");
}

TEST_F(Prompts, YesNoOtherKey)
{
    // The result is 1 for yes, 0 for no or Escape and 2 for the extra key, which is accepted in
    // either case.
    const struct { const char *typed; int result; } cases[] = {
        {"y", 1}, {"a", 2}, {"A", 2}, {"n", 0}, {"\x1b", 0}, {"xa", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        reset_screen_globals();
        keys(c.typed);
        EXPECT_EQ(ask_yes_no_other("全部ですか? ", 'a'), c.result);
    }
    key('y');
    ask_yes_no_other("全部ですか? ", 'a');
    EXPECT_EQ(prompts().back(), "全部ですか? [y/n/a]");
}

TEST_F(Prompts, MenuLetters)
{
    // Small letters stand for 0 to 25 and capitals go on from 26, so 'B' is 27: valid among 30
    // choices, refused among 27. Likewise 'd' is 3, one past the end of three choices. Escape
    // gives -1.
    const struct { const char *typed; int count; int result; int bells; } cases[] = {
        {"b", 3, 1, 0},  {"da", 3, 0, 1},   {"B", 30, 27, 0},
        {"B\x1b", 27, -1, 1},   // 'B' is index 27, outside 27 choices
        {"\x1b", 3, -1, 0}, {"1c", 3, 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        reset_screen_globals();
        screen_test.bells = 0;
        option(OPT_ring_bell, true);
        keys(c.typed);
        EXPECT_EQ(choose_menu_letter(c.count, "どれ? "), c.result);
        EXPECT_EQ(screen_test.bells, c.bells);
        EXPECT_EQ(row(0), "");
    }
}

TEST_F(Prompts, KeyPromptGivesTheKeyAndFalseForEscape)
{
    char k = 0;
    key('q');
    EXPECT_TRUE(prompt_for_key("コマンド: ", &k));
    EXPECT_EQ(k, 'q');
    // The question ends in a blank, but a row is read back without its trailing blanks.
    EXPECT_EQ(prompts().back(), "コマンド:");
    EXPECT_EQ(row(0), "");
    key(ESCAPE_KEY);
    EXPECT_FALSE(prompt_for_key("コマンド: ", &k));
    // The key is stored even when the result is false.
    EXPECT_EQ(k, ESCAPE_KEY);
}

TEST_F(Prompts, WaitForKeyShowsItsLineOnTheRowAndClearsIt)
{
    // Text is put on the row beforehand to show that the prompt replaces it: the expected line has
    // blanks in the columns where it stood.
    draw_text("stale text", 23, 0);
    key('x');
    // Row 23 is recorded at each key wait instead of row 0, where the other prompts appear.
    screen_test.watched_row = 23;
    wait_for_key_on_row(23);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], std::string(26, ' ') + "[ 何かキーを押して下さい ]");
    EXPECT_EQ(row(23), "");
    EXPECT_EQ(count_script_events(screen), 0u);
}

}  // namespace
