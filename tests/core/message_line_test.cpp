// Tests of the message line on an 80x24 headless window with scripted keys: messages
// following one another, "-続く-" and the keys it takes, splitting of texts wider than
// the line, and which messages reach the log.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "frontend/headless/headless_term.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

constexpr int WIDTH = 80;
constexpr char ESCAPE = 27;

// The headless window the tests draw on, with what its row 0 showed at each key wait,
// so that a test sees what stood before each "-続く-".
headless_terminal *window;
int (*headless_action_hook)(int code, int value);
std::vector<std::string> rows_at_waits;

int recording_action(int code, int value)
{
    if (code == action_wait_event && value == 1) rows_at_waits.push_back(headless_row_text(window, 0));
    return headless_action_hook(code, value);
}

std::string row_text(int y) { return read_wanted_row(y); }

std::vector<int> sounds_played()
{
    std::vector<int> sounds;
    for (const headless_call &call : calls_of_kind(window, call_action))
        if (call.code == action_play_sound) sounds.push_back(call.value);
    return sounds;
}

// True when text is whole Shift-JIS characters.
bool is_whole_characters(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size()) i += is_sjis_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == text.size();
}

const std::string MORE = "-続く-";

struct MessageLine : ::testing::Test {
    void SetUp() override
    {
        window = make_headless_terminal(WIDTH, 24);
        headless_action_hook = window->term.hooks.hook_action;
        window->term.hooks.hook_action = recording_action;
        rows_at_waits.clear();
        set_main_key_terminal(&window->term);
        allocate_message_log();
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        player_settings.option_bytes[OPT_ring_bell] = 1;
        message_line_state = message_line_state_record{};
        character_exists = true;
        player->dead = 0;
        player->pending_window = 0;
    }

    void TearDown() override
    {
        character_exists = false;
        release_message_log();
        key_flush = key_raw = key_scan = key_command_mode = 0;
        macro_mode = inside_trigger = 0;
        pending_keymap_text = nullptr;
        set_main_key_terminal(nullptr);
        free_headless_terminal(window);
        window = nullptr;
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
    }

    static void script(const char *keys) { push_script_keys(window, keys); }
    static std::size_t keys_left() { return count_script_events(window); }
};

TEST_F(MessageLine, MessagesFollowOneAnotherOnRowZero)
{
    show_message("扉を開けた。");
    show_message("誰もいない。");
    EXPECT_EQ(row_text(0), "扉を開けた。 誰もいない。");
    EXPECT_TRUE(rows_at_waits.empty());
    EXPECT_TRUE(message_line_state.text_on_line);
    EXPECT_EQ(count_messages(), 2);
}

// After 40 bytes (the next message at column 41), a message ends past column 72 when
// it is longer than 31 bytes.
TEST_F(MessageLine, MessageThatWouldEndPastTheLineWaitsFirst)
{
    struct fit_case {
        std::size_t second_length;
        bool waits;
    };
    for (fit_case c : {fit_case{31, false}, fit_case{32, true}}) {
        rows_at_waits.clear();
        message_line_state = message_line_state_record{};
        blank_cells(0, 0, WIDTH);
        std::string first(40, 'a'), second(c.second_length, 'b');
        script(" ");
        show_message(first.c_str());
        show_message(second.c_str());
        if (c.waits) {
            ASSERT_EQ(rows_at_waits.size(), 1u);
            EXPECT_EQ(rows_at_waits[0], first + " " + MORE);
            EXPECT_EQ(row_text(0), second);
        } else {
            EXPECT_TRUE(rows_at_waits.empty());
            EXPECT_EQ(row_text(0), first + " " + second);
            window->key_script.clear();
        }
    }
}

// A formatted message of 150 bytes, starting with one single-byte character so that a
// cut by bytes would split a pair, shows in pieces of at most 72 columns.
TEST_F(MessageLine, WideFormattedMessageWaitsAfterEachPiece)
{
    std::string monster = "A";
    while (monster.size() < 122) monster += "大鬼";
    script("   ");
    show_message_format("%sは%sを%d回攻撃した。", monster.c_str(), "冒険者", 12);
    std::string whole = monster + "は冒険者を12回攻撃した。";
    ASSERT_EQ(whole.size(), 149u);

    ASSERT_EQ(rows_at_waits.size(), 2u);
    std::string rebuilt;
    for (std::size_t i = 0; i < rows_at_waits.size(); i++) {
        const std::string &row = rows_at_waits[i];
        ASSERT_GE(row.size(), MORE.size());
        ASSERT_EQ(row.substr(row.size() - MORE.size()), MORE) << row;
        std::string piece = row.substr(0, row.size() - MORE.size());   // the prompt follows the piece directly
        EXPECT_LE(piece.size(), 72u);
        EXPECT_TRUE(is_whole_characters(piece)) << i;
        if (i > 0) {
            EXPECT_EQ(piece[0], ' ');   // the continued line begins with a blank
            piece.erase(0, 1);
        }
        rebuilt += piece;
    }
    std::string last = row_text(0);
    ASSERT_EQ(last[0], ' ');
    rebuilt += last.substr(1);
    EXPECT_EQ(rebuilt, whole);
    EXPECT_EQ(keys_left(), 1u);   // one key per piece
    EXPECT_EQ(fetch_message_text(0), whole);   // logged whole, once
    EXPECT_EQ(count_messages(), 1);
}

TEST_F(MessageLine, MorePromptTakesOnlyItsKeys)
{
    struct key_case {
        const char *what;
        std::vector<char> keys;
        bool quick_messages;
        int bells;   // invalid keys refused before the prompt ends
    };
    const key_case cases[] = {
        {"escape", {ESCAPE}, false, 0},
        {"space", {' '}, false, 0},
        {"return", {'\r'}, false, 0},
        {"line feed", {'\n'}, false, 0},
        {"other keys are refused", {'x', 'q', ' '}, false, 2},
        {"any key with quick_messages", {'x'}, true, 0},
    };
    for (const key_case &c : cases) {
        allocate_message_log();
        clear_call_log(window);
        rows_at_waits.clear();
        for (char key : c.keys) push_script_key(window, key);
        player_settings.option_bytes[OPT_quick_messages] = c.quick_messages;
        show_message("一つ目。");
        settle_message_line();
        EXPECT_EQ(keys_left(), 0u) << c.what;
        EXPECT_EQ(rows_at_waits.size(), c.keys.size()) << c.what;
        EXPECT_EQ(rows_at_waits.back(), "一つ目。 " + MORE) << c.what;
        EXPECT_EQ(count_actions(window, action_bell), c.bells) << c.what;
        EXPECT_EQ(row_text(0), "") << c.what;   // the row is blank again
        EXPECT_FALSE(message_line_state.text_on_line) << c.what;
        if (c.bells > 0) {
            EXPECT_STREQ(fetch_message_text(0), "無効なキーです！ <2x>") << c.what;
            EXPECT_EQ(fetch_message_type(0), MESSAGE_BELL) << c.what;
        }
    }
}

TEST_F(MessageLine, AutoMoreNeverWaits)
{
    player_settings.option_bytes[OPT_auto_more] = 1;
    std::string text;
    while (text.size() < 300) text += "矢が飛んできた！";
    show_message(text.c_str());   // a wait would run the empty key script dry
    show_message(std::string(70, 'z').c_str());
    settle_message_line();
    EXPECT_TRUE(rows_at_waits.empty());
    EXPECT_FALSE(message_line_state.text_on_line);
    EXPECT_EQ(count_messages(), 2);
}

// A blank followed by '(' and then a long run of letters leaves, after the first
// piece, a text whose only break lies after its first character.
TEST_F(MessageLine, TextWithABreakOnlyAfterItsFirstCharacterStillEnds)
{
    std::string path = "セーブ (C:\\" + std::string(80, 'x');
    script("     ");
    show_message(path.c_str());
    ASSERT_EQ(rows_at_waits.size(), 2u);
    EXPECT_EQ(rows_at_waits[0], "セーブ " + MORE);
    EXPECT_EQ(rows_at_waits[1], " (C:\\" + std::string(67, 'x') + MORE);
    EXPECT_EQ(row_text(0), " " + std::string(13, 'x'));

    player_settings.option_bytes[OPT_auto_more] = 1;
    rows_at_waits.clear();
    show_message(path.c_str());
    EXPECT_TRUE(rows_at_waits.empty());
    EXPECT_EQ(row_text(0), " " + std::string(13, 'x'));
}

TEST_F(MessageLine, OnlyALivingCharactersMessagesAreLogged)
{
    struct log_case {
        bool exists;
        bool dead;
        bool logged;
    };
    for (log_case c : {log_case{true, false, true}, log_case{false, false, false}, log_case{true, true, false}}) {
        allocate_message_log();
        message_line_state = message_line_state_record{};
        player->pending_window = 0;
        character_exists = c.exists;
        player->dead = c.dead;
        show_message("宝箱を見つけた。");
        EXPECT_EQ(row_text(0), "宝箱を見つけた。");
        EXPECT_EQ(count_messages(), c.logged ? 1 : 0);
        EXPECT_TRUE(player->pending_window & WINDOW_MESSAGES);
    }
}

TEST_F(MessageLine, OverlongTextIsNeitherShownNorLogged)
{
    show_message(std::string(1001, 'a').c_str());
    EXPECT_EQ(row_text(0), "");
    EXPECT_EQ(count_messages(), 0);
    EXPECT_FALSE(message_line_state.text_on_line);
}

TEST_F(MessageLine, TypedMessagePlaysItsSoundInItsColour)
{
    set_message_type_color(MESSAGE_HIT, 4);
    show_message_of_type_format(MESSAGE_HIT, 0, "%sに%dのダメージ。", "オーク", 12);
    EXPECT_EQ(sounds_played(), std::vector<int>{MESSAGE_HIT});
    EXPECT_EQ(row_text(0), "オークに12のダメージ。");
    byte attr = 0;
    char ch = 0;
    query_cell(0, 0, &attr, &ch);
    EXPECT_EQ(attr, 4);
    EXPECT_EQ(fetch_message_type(0), MESSAGE_HIT);
    show_message("ただの知らせ。");   // a plain message plays nothing
    EXPECT_EQ(sounds_played().size(), 1u);
}

TEST_F(MessageLine, ClearedLineIsOverwrittenWithoutAPrompt)
{
    show_message(std::string(60, 'a').c_str());
    message_line_state.text_on_line = 0;   // as the command reader does
    show_message(std::string(60, 'b').c_str());
    EXPECT_TRUE(rows_at_waits.empty());
    EXPECT_EQ(row_text(0), std::string(60, 'b'));
}

TEST_F(MessageLine, SettlingAnEmptyLineDoesNotWait)
{
    settle_message_line();
    EXPECT_TRUE(rows_at_waits.empty());
}

TEST_F(MessageLine, CursorTakesRowThenColumn)
{
    set_cursor_row_col(3, 10);
    int x = -1, y = -1;
    query_cursor_position(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 3);
}

TEST_F(MessageLine, DirectKeyInput)
{
    EXPECT_TRUE(is_direct_key_input(false));
    pending_keymap_text = "ab";
    EXPECT_FALSE(is_direct_key_input(true));
    pending_keymap_text = "";   // used up
    EXPECT_TRUE(is_direct_key_input(false));
    pending_keymap_text = nullptr;

    macro_mode = 1;
    enqueue_key(MACRO_END_MARKER);
    EXPECT_FALSE(is_direct_key_input(false));
    EXPECT_TRUE(is_direct_key_input(true));
    char key = 0;
    ASSERT_EQ(fetch_queued_key(&key, false, false), 0);   // still queued
    EXPECT_EQ(key, MACRO_END_MARKER);
    empty_key_ring();
    enqueue_key('a');
    EXPECT_FALSE(is_direct_key_input(true));
    empty_key_ring();
}

}  // namespace
