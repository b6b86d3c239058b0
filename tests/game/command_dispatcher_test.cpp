// Tests of the command dispatcher: the table holds every command of the game once, each
// code reaches its handler, every other code shows the help hint and takes no time, ^V
// replays the last command, and the commands the dispatcher carries out itself (wizard
// mode, quitting without dying, the debug commands, the realms' spell keys, the user hook).
#include "game/command_dispatcher.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/data_state.h"
#include "support/screen_test_support.h"

namespace {

const char HELP_HINT[] = " '?' でヘルプが表示されます。";

// Keeps only the low five bits of the letter: 'W' is 0x57 and gives 0x17, which is 23.
constexpr int control_key(char key) { return key & 0x1F; }

// Codes 0..126 that are no command of the game.
const int FALLBACK_CODES[] = {0,  2,  3,  4,  8,  9,  11, 12, 14, 20, 21, 22, 25, 26, 28, 29,  30,  31,  35,
                              36, 39, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 72, 74, 75, 78, 85,  87,  88,
                              89, 90, 91, 92, 94, 96, 104, 110, 120, 121};

int handler_calls = 0;
int key_seen = 0;

// Takes the place of the real commands and notes the key as it is during the call, which after ^V
// is the replayed command and not ^V itself.
void recording_handler()
{
    handler_calls++;
    key_seen = player->command_key;
}

// The command table and the class data are globals, so the fixture keeps the real handlers aside
// and puts them back after each test. A test may then swap in recording_handler without affecting
// the next one.
class CommandDispatcher : public ScreenFixture {
protected:
    std::vector<command_handler> saved;
    limits_entry limits{};
    // A single class, so class index 0 is the only one inside the table.
    p_class_entry classes[1]{};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        option(OPT_auto_more, true);
        handler_calls = 0;
        key_seen = 0;
        for (int i = 0; i < command_table_size; i++) saved.push_back(command_table[i].handler);
        limits.p_class_count = 1;
        game_limits = &limits;
        p_class_info = classes;
    }

    // The limits and classes are members of the fixture object, which is destroyed after its test,
    // so the global pointers are cleared here; otherwise they would point at dead memory.
    void TearDown() override
    {
        for (int i = 0; i < command_table_size; i++) command_table[i].handler = saved[i];
        game_limits = nullptr;
        p_class_info = nullptr;
        ScreenFixture::TearDown();
    }

    static void record_every_command()
    {
        for (int i = 0; i < command_table_size; i++) command_table[i].handler = recording_handler;
    }

    // Clears energy_used first, so a zero afterwards means that this command took no time. Unless
    // record_every_command was called before, the game's real handler runs.
    static void dispatch(int code)
    {
        player->command_key = static_cast<std::int16_t>(code);
        player->energy_used = 0;
        dispatch_command();
    }
};

TEST_F(CommandDispatcher, TableHoldsEachCommandOfTheGameOnce)
{
    std::set<int> codes;
    for (int i = 0; i < command_table_size; i++) {
        const int code = command_table[i].code;
        EXPECT_LT(code, COMMAND_CODE_LIMIT);
        EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
        EXPECT_NE(command_table[i].handler, nullptr) << "code " << code;
    }
    const std::set<int> fallback(std::begin(FALLBACK_CODES), std::end(FALLBACK_CODES));
    for (int code = 0; code < COMMAND_CODE_LIMIT; code++) {
        // The two sides must differ, so each code below the limit has to be either in the table or
        // in FALLBACK_CODES, never in both. Adding a command means taking its code out of that
        // list.
        EXPECT_NE(codes.count(code) == 1, fallback.count(code) == 1) << "code " << code;
    }
}

TEST_F(CommandDispatcher, EveryCodeOfTheTableReachesItsHandler)
{
    record_every_command();
    for (int i = 0; i < command_table_size; i++) {
        const int code = command_table[i].code;
        SCOPED_TRACE("code " + std::to_string(code));
        handler_calls = 0;
        repeat_queue = repeat_queue_record{};
        // Wipes what an earlier round left on the top line, so the empty row checked below shows
        // that this code gave no hint.
        draw_text_clear_rest("", 0, 0);
        dispatch(code);
        EXPECT_EQ(handler_calls, 1);
        EXPECT_EQ(key_seen, code);
        EXPECT_EQ(find_command_entry(code), &command_table[i]);
        EXPECT_EQ(row(0), "");
    }
}

TEST_F(CommandDispatcher, OtherCodesShowTheHelpHintAndTakeNoTime)
{
    record_every_command();
    std::vector<int> codes(std::begin(FALLBACK_CODES), std::end(FALLBACK_CODES));
    // Keys with the high bit read as negative, and anything past the table.
    for (int code : {-1, -128, -32768, 127, 128, 200, 255, 1000}) codes.push_back(code);
    for (int code : codes) {
        SCOPED_TRACE("code " + std::to_string(code));
        // Code 22 is ^V, which would run the last command again if one were queued. With an empty
        // queue it shows the hint like the other codes in the list.
        repeat_queue = repeat_queue_record{};
        draw_text_clear_rest("", 0, 0);
        dispatch(code);
        EXPECT_EQ(row(0), HELP_HINT);
        EXPECT_EQ(player->energy_used, 0);
        EXPECT_EQ(find_command_entry(code), nullptr);
    }
    EXPECT_EQ(handler_calls, 0);
}

TEST_F(CommandDispatcher, EscapeSpaceAndLineEndsDoNothing)
{
    // These codes have table entries, so their real handlers run here. The text drawn first must
    // stay, whereas the help hint would overwrite it.
    for (int code : {27, 32, 10, 13, 7}) {
        SCOPED_TRACE("code " + std::to_string(code));
        draw_text_clear_rest("前のメッセージ", 0, 0);
        dispatch(code);
        EXPECT_EQ(row(0), "前のメッセージ");
        EXPECT_EQ(player->energy_used, 0);
    }
}

TEST_F(CommandDispatcher, ControlVRunsTheLastCommandAgain)
{
    record_every_command();
    // This dispatch leaves ';' to be repeated; ^V then puts it back in command_key before the
    // handler is called, so the second call sees ';' too.
    dispatch(';');
    dispatch(REPEAT_COMMAND_KEY);
    EXPECT_EQ(handler_calls, 2);
    EXPECT_EQ(player->command_key, ';');
    EXPECT_EQ(key_seen, ';');
}

TEST_F(CommandDispatcher, SpellKeysCastFromTheCharactersOwnRealm)
{
    struct realm_case {
        const char *name;
        int book;
        char typed, becomes;
    };
    const realm_case cases[] = {
        {"arcane class, m", 90, 'm', 'm'}, {"arcane class, p", 90, 'p', 'm'},
        {"divine class, m", 91, 'm', 'p'}, {"divine class, p", 91, 'p', 'p'},
        {"no realm, m", 0, 'm', 'm'},      {"no realm, p", 0, 'p', 'p'},
    };
    for (const realm_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Book 90 turns both keys into 'm', 91 turns both into 'p', and 0 leaves the key as typed.
        classes[0].spell_book = static_cast<std::int16_t>(c.book);
        dispatch(c.typed);
        EXPECT_EQ(player->command_key, c.becomes);
        EXPECT_EQ(player->energy_used, 0);
    }
    // A class the table does not hold casts as a class without a realm.
    player->class_index = 3;
    // Entry 0 now holds the divine book, so falling back to it for class 3 would turn 'm' into
    // 'p'.
    classes[0].spell_book = 91;
    dispatch('m');
    EXPECT_EQ(player->command_key, 'm');
}

TEST_F(CommandDispatcher, WizardModeTogglesAfterItsConfirmation)
{
    struct wizard_case {
        const char *name;
        bool on_before;
        const char *answer;
        bool on_after;
        const char *shown;   // row 0 afterwards, or null when nothing is announced
    };
    const wizard_case cases[] = {
        {"turned off", true, "", false, "ウィザードモード解除。"},
        {"turned on", false, "y", true, "ウィザードモード突入。"},
        {"refused", false, "n", false, nullptr},
    };
    for (const wizard_case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_screen_globals();
        option(OPT_auto_more, true);
        option(OPT_verify_special, true);
        player->wizard_mode = c.on_before ? 1 : 0;
        keys(c.answer);
        dispatch(control_key('W'));
        // Every scripted key must have been used: turning the mode off asks nothing, turning it on
        // reads one answer.
        EXPECT_EQ(count_script_events(screen), 0u);
        EXPECT_EQ(player->wizard_mode != 0, c.on_after);
        if (c.shown) {
            EXPECT_EQ(row(0), c.shown);
        } else {
            EXPECT_EQ(row(0).find("突入"), std::string::npos);
        }
        // Asked for in every case, a refusal too.
        EXPECT_TRUE(player->pending_update & UPDATE_MONSTERS);
        EXPECT_TRUE(player->pending_redraw & REDRAW_TITLE);
        EXPECT_EQ(player->energy_used, 0);
    }
}

TEST_F(CommandDispatcher, DebugCommandsNeedTheConfirmation)
{
    option(OPT_verify_special, true);
    keys("n");
    dispatch(control_key('A'));
    // The refusal is tried first, while the flag is still clear; after the accepted round it could
    // prove nothing.
    EXPECT_FALSE(player->score_exclusions & EXCLUDED_DEBUG);
    keys("y\x1b");   // then ESC at the debug command's own prompt
    dispatch(control_key('A'));
    EXPECT_TRUE(player->score_exclusions & EXCLUDED_DEBUG);
    EXPECT_EQ(count_script_events(screen), 0u);
}

TEST_F(CommandDispatcher, ControlXLeavesTheGameAlive)
{
    // Set beforehand, so the 0 expected below is the command's doing.
    player->game_active = 1;
    // The close of the game that follows saves the character.
    dispatch(control_key('X'));
    EXPECT_EQ(player->game_active, 0);
    EXPECT_EQ(player->leaving_level, 1);
    EXPECT_EQ(player->dead, 0);
    EXPECT_EQ(player->energy_used, 0);
}

TEST_F(CommandDispatcher, ExclamationMarkCallsTheTerminalsUserHook)
{
    // Drops the calls logged so far, so the one counted below comes from this key.
    clear_call_log(screen);
    dispatch('!');
    const std::vector<headless_call> calls = calls_of_kind(screen, call_user);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value, 0);
}

}  // namespace
