// The key reader: markers, the grave accent, special key sequences with and without
// a macro, keymap text, the one-shot flags, the error bell and sounds; and the ^V
// repeat queue.
#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/key_text.h"
#include "core/macros.h"
#include "core/message_log.h"
#include "core/repeat_queue.h"
#include "player/player_state.h"
#include "support/key_test_terminal.h"
#include "world/world_state.h"

namespace {

// Drives read_key with scripted keys and checks what it hands out, then tests the repeat queue
// through player->command_key. type_keys delivers keys through the test terminal, optionally at a
// later time, while enqueue_key puts them straight into the queue, so the two show how the reader
// treats waiting and queued input. The reader's flags, the macro table and the keymap text are
// globals, and several flags are used up by a single read, so tests set them again before each
// read. The repeat queue tests bypass the key reader and feed commands and answers to the queue
// themselves.
class KeyReader : public key_reader_fixture {};

TEST_F(KeyReader, MarkersAndTheGraveAccent)
{
    // 29 is skipped, a stray 30 is dropped, the grave accent is ESC.
    type_keys("a\x1d`\x1e" "b");
    // The literal is split because b is a hexadecimal digit and would otherwise be taken into the
    // \x1b escape.
    EXPECT_EQ(read_keys(3), "a\x1b" "b");
    EXPECT_TRUE(nothing_left_to_read());
}

TEST_F(KeyReader, TheGraveAccentIsEscInsideAMacroActionToo)
{
    // The grave accent is translated after macro expansion: q becomes `x, which is then read as
    // ESC and x.
    define_macro("q", "`x");
    type_keys("q");
    EXPECT_EQ(read_keys(2), "\x1bx");
}

TEST_F(KeyReader, ASpecialKeyWithoutAMacroYieldsNoKey)
{
    // A special key runs from byte 31 to the carriage return. All five bytes are swallowed, so k
    // is the first key returned.
    type_keys("\x1fx48\r" "k");
    EXPECT_EQ(read_key(), 'k');
    EXPECT_EQ(inside_trigger, 0);
    EXPECT_TRUE(nothing_left_to_read());
}

TEST_F(KeyReader, ASpecialKeyWithAMacroGivesItsAction)
{
    const char *names[] = {"shift-"};
    // In the template, & stands for the modifiers and # for the key code. Up therefore decodes to
    // 31, x48, return, and shift-Up to 31, Sx48, return, the same bytes typed below.
    set_trigger_template("&x#", "S", names);
    add_macro_trigger("Up", "48", nullptr);
    char pattern[64];
    decode_key_text(pattern, sizeof pattern, "\\[Up]");
    define_macro(pattern, "8");
    decode_key_text(pattern, sizeof pattern, "\\[shift-Up]");
    define_macro(pattern, "K");

    type_keys("\x1fx48\r" "\x1fSx48\r" "\x1fx50\r" "j");
    // The third key has a sequence no macro names: it is dropped whole.
    EXPECT_EQ(read_keys(3), "8Kj");
    EXPECT_TRUE(nothing_left_to_read());
}

TEST_F(KeyReader, AnUnterminatedSpecialKeyEndsAtTheFirstControlByte)
{
    // No carriage return closes this sequence. The marker, all 300 x's and the space are lost, and
    // z is the first key to come out.
    type_keys("\x1f" + std::string(300, 'x') + " z");
    EXPECT_EQ(read_key(), 'z');
    EXPECT_EQ(inside_trigger, 0);
}

TEST_F(KeyReader, KeymapTextComesBeforeQueuedKeys)
{
    pending_keymap_text = "gh";
    type_keys("z");
    EXPECT_EQ(read_keys(3), "ghz");
    // The pointer must be null once the text is used up, so that reading moves on to the typed
    // keys.
    EXPECT_EQ(pending_keymap_text, nullptr);
}

TEST_F(KeyReader, DiscardingDropsQueuedKeysAndKeymapText)
{
    pending_keymap_text = "gh";
    enqueue_key('a');
    enqueue_key('b');
    macro_mode = 1;
    discard_pending_keys();
    // Typed after the discard, z must survive it, while g, h, a and b are gone.
    type_keys("z");
    EXPECT_EQ(read_key(), 'z');
    EXPECT_EQ(key_test.discards, 1);
    EXPECT_EQ(key_flush, 0);
    EXPECT_EQ(macro_mode, 0);
    EXPECT_TRUE(nothing_left_to_read());
}

TEST_F(KeyReader, ScanningReturnsZeroWhenNoKeyIsQueued)
{
    key_scan = 1;
    EXPECT_EQ(read_key(), 0);
    // The flag is cleared even when the read returns nothing, so each scan has to set it anew.
    EXPECT_EQ(key_scan, 0);

    enqueue_key('a');
    key_scan = 1;
    EXPECT_EQ(read_key(), 'a');

    // A dropped special key leaves nothing to return.
    for (char key : std::string("\x1fx48\r")) enqueue_key(key);
    // With the whole sequence dropped and the queue empty, a scan must return 0 instead of waiting
    // for another key.
    key_scan = 1;
    EXPECT_EQ(read_key(), 0);
}

TEST_F(KeyReader, RawKeysComeUnchanged)
{
    define_macro("a", "X");
    for (char key : std::string("\x1f`a")) enqueue_key(key);
    std::string keys;
    for (int i = 0; i < 3; i++) {
        // The raw flag lasts for one read, so it is set for each of the three keys. Without it,
        // byte 31 would open a special key, the grave accent would become ESC and a would turn
        // into X.
        key_raw = 1;
        keys += read_key();
    }
    EXPECT_EQ(keys, "\x1f`a");
    EXPECT_EQ(key_raw, 0);
}

TEST_F(KeyReader, ARawScanPollsForAWhileThenGivesUp)
{
    key_raw = 1;
    key_scan = 1;
    EXPECT_EQ(read_key(), 0);
    // The waits grow by 10 ms and add up to 450 ms before the reader gives up.
    EXPECT_EQ(key_test.sleeps, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));

    // The key is due 100 ms from now, which the waits 10 + 20 + 30 + 40 reach, well inside the 450
    // ms limit.
    type_keys("k", key_test.now_ms + 100);
    key_raw = 1;
    key_scan = 1;
    EXPECT_EQ(read_key(), 'k');
}

TEST_F(KeyReader, CharacterSavedIsClearedOnlyWhenThePlayerHasControl)
{
    character_saved = true;
    // A key already in the queue is returned without touching the saved flag; the typed key below
    // clears it.
    enqueue_key('a');
    EXPECT_EQ(read_key(), 'a');
    EXPECT_TRUE(character_saved);

    type_keys("b");
    EXPECT_EQ(read_key(), 'b');
    EXPECT_FALSE(character_saved);
}

TEST_F(KeyReader, KeysComeFromTheMainTerminalAndTheActiveOneIsKept)
{
    terminal sub;
    setup_terminal(&sub, 20, 5, 16);
    install_key_test_hooks(&sub);
    set_main_key_terminal(&main_terminal);
    type_keys("m");
    select_terminal(&sub);
    key_command_mode = 1;

    EXPECT_EQ(read_key(), 'm');
    EXPECT_EQ(active_terminal, &sub);
    EXPECT_EQ(key_command_mode, 0);

    // The sub terminal is a local object, so the main one is selected again before it is
    // destroyed; otherwise active_terminal would point at a dead object.
    select_terminal(&main_terminal);
    destroy_terminal(&sub);
}

struct cursor_case {
    bool command_mode;
    bool hilite_player;
    int screen_busy;
    int shown_while_waiting;
};

TEST_F(KeyReader, TheCursorShowsWhileWaitingExceptOnTheMap)
{
    const cursor_case cases[] = {
        {false, false, 0, 1},
        {true, false, 0, 0},   // the map, waiting for a command
        {true, true, 0, 1},
        {true, false, 1, 1},   // an overlay screen is up
    };
    for (const cursor_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.command_mode << c.hilite_player << c.screen_busy);
        restart_terminal(1024);
        player_settings.option_bytes[OPT_hilite_player] = c.hilite_player;
        screen_busy_count = c.screen_busy;
        key_command_mode = c.command_mode;
        // Starting hidden proves two things: a visible cursor during the wait was switched on by
        // the reader, and the final 0 shows that the earlier state was restored.
        set_cursor_visibility(0);
        type_keys("k");
        EXPECT_EQ(read_key(), 'k');
        // This is an ASSERT because the next line reads element 0.
        ASSERT_EQ(key_test.cursor_at_wait.size(), 1u);
        EXPECT_EQ(key_test.cursor_at_wait[0], c.shown_while_waiting);
        int visible = -1;
        query_cursor_visibility(&visible);
        EXPECT_EQ(visible, 0);
    }
    // The last case leaves this global at 1, which would carry over into later tests.
    screen_busy_count = 0;
}

class KeyReaderBell : public key_reader_fixture {
protected:
    void SetUp() override
    {
        key_reader_fixture::SetUp();
        // The log is allocated after the base fixture is set up and released before that is torn
        // down.
        allocate_message_log();
        player->pending_window = 0;
    }
    void TearDown() override
    {
        release_message_log();
        character_exists = false;
        player->pending_window = 0;
        key_reader_fixture::TearDown();
    }
};

TEST_F(KeyReaderBell, RingsOnlyWithTheOptionButAlwaysDiscardsKeys)
{
    signal_error_bell(nullptr);
    EXPECT_EQ(key_test.bells, 0);
    EXPECT_EQ(key_flush, 1);

    // No read has used up the flag, so it is lowered by hand to show that the second call raises
    // it again.
    key_flush = 0;
    player_settings.option_bytes[OPT_ring_bell] = 1;
    signal_error_bell(nullptr);
    EXPECT_EQ(key_test.bells, 1);
    EXPECT_EQ(key_flush, 1);
}

TEST_F(KeyReaderBell, LogsTheReasonOnceACharacterExists)
{
    signal_error_bell("無効なキーです！");
    EXPECT_EQ(count_messages(), 0);

    character_exists = true;
    // A null reason adds no message even when a character exists.
    signal_error_bell(nullptr);
    EXPECT_EQ(count_messages(), 0);

    signal_error_bell("無効なキーです！");
    ASSERT_EQ(count_messages(), 1);
    EXPECT_STREQ(fetch_message_text(0), "無効なキーです！");
    EXPECT_EQ(fetch_message_type(0), BELL_MESSAGE_TYPE);
    EXPECT_EQ(player->pending_window & WINDOW_MESSAGES, 0u) << "the message sub-window is served at once";
}

TEST_F(KeyReader, SoundsGoToTheFrontEnd)
{
    play_sound(9);
    play_sound(25);
    EXPECT_EQ(key_test.sounds, (std::vector<int>{9, 25}));
}

// --- the repeat queue ---

class RepeatQueue : public ::testing::Test {
protected:
    // The queue is global, so a fresh record drops what the previous test left in it.
    void SetUp() override { repeat_queue = repeat_queue_record(); }
    void TearDown() override { player->command_key = 0; }

    // A command as the dispatcher reads it.
    static void read_command_key(int key)
    {
        player->command_key = static_cast<std::int16_t>(key);
        // The key is passed by address because a repeat overwrites it with the recorded command.
        track_command_for_repeat(&player->command_key);
    }

    // A prompt: the replayed answer when there is one, else what the player types.
    static int ask(int typed, int *times_asked)
    {
        int answer;
        if (replay_repeat_value(&answer)) return answer;
        ++*times_asked;
        // A typed answer is recorded so that the next repeat can replay it; times_asked counts
        // only real prompts.
        record_repeat_value(typed);
        return typed;
    }
};

TEST_F(RepeatQueue, CtrlVRepeatsACommandWithItsAnswers)
{
    int asked = 0;
    read_command_key('q');
    EXPECT_EQ(ask(4, &asked), 4);    // the item
    EXPECT_EQ(ask(2, &asked), 2);    // the quantity
    EXPECT_EQ(asked, 2);

    // Keys that are no command leave the queue alone.
    for (int key : {27, 32, 10, 13}) read_command_key(key);

    read_command_key(REPEAT_COMMAND_KEY);
    EXPECT_EQ(player->command_key, 'q');
    // The typed 7 is ignored, since the queue holds q, 4, 2 and replays 4 and then 2.
    EXPECT_EQ(ask(7, &asked), 4);
    EXPECT_EQ(ask(7, &asked), 2);
    EXPECT_EQ(asked, 2);

    // Again: the queue still holds the same command and answers.
    read_command_key(REPEAT_COMMAND_KEY);
    EXPECT_EQ(player->command_key, 'q');
    EXPECT_EQ(ask(7, &asked), 4);
}

TEST_F(RepeatQueue, ANewCommandStartsAFreshQueue)
{
    int asked = 0;
    read_command_key('q');
    ask(4, &asked);
    read_command_key('r');
    // The old answer 4 went with the q command, so the player is asked and 9 is recorded behind r.
    EXPECT_EQ(ask(9, &asked), 9);
    EXPECT_EQ(asked, 2);
    read_command_key(REPEAT_COMMAND_KEY);
    EXPECT_EQ(player->command_key, 'r');
    EXPECT_EQ(ask(0, &asked), 9);
}

TEST_F(RepeatQueue, CtrlVWithNothingRecordedStaysCtrlV)
{
    read_command_key(REPEAT_COMMAND_KEY);
    EXPECT_EQ(player->command_key, REPEAT_COMMAND_KEY);
    int value;
    EXPECT_FALSE(replay_repeat_value(&value));
}

TEST_F(RepeatQueue, HoldsTwentyValues)
{
    read_command_key('q');
    for (int i = 1; i <= 20; i++) record_repeat_value(i);   // the last one is the 21st value
    read_command_key(REPEAT_COMMAND_KEY);
    int value;
    // The command itself takes one of the twenty places, so the values 1 to 19 fit and 20 is not
    // kept.
    for (int i = 1; i <= 19; i++) {
        ASSERT_TRUE(replay_repeat_value(&value));
        EXPECT_EQ(value, i);
    }
    EXPECT_FALSE(replay_repeat_value(&value));
}

TEST_F(RepeatQueue, ARefusedAnswerIsAskedAgainAndReplacesTheRest)
{
    int asked = 0;
    read_command_key('q');
    ask(4, &asked);
    ask(2, &asked);

    read_command_key(REPEAT_COMMAND_KEY);
    EXPECT_EQ(ask(0, &asked), 4);
    // The item is gone: its replayed answer does not fit, so the player is asked.
    truncate_repeat_queue();
    // Truncating steps back over the replayed 4 and cuts the rest, so the old 2 is not replayed
    // either. The queue grows again to q, 5, 3, and the two new prompts bring asked from 2 to 4.
    EXPECT_EQ(ask(5, &asked), 5);
    EXPECT_EQ(ask(3, &asked), 3);
    EXPECT_EQ(asked, 4);

    read_command_key(REPEAT_COMMAND_KEY);
    EXPECT_EQ(ask(0, &asked), 5);
    EXPECT_EQ(ask(0, &asked), 3);
}

TEST_F(RepeatQueue, TruncatingNeverStepsBelowTheStart)
{
    // On an empty queue the step back must stop at 0 and not reach -1.
    truncate_repeat_queue();
    EXPECT_EQ(repeat_queue.position, 0);
    EXPECT_EQ(repeat_queue.count, 0);
}

}  // namespace
