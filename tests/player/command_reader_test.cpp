// Tests of the command reader and the command menus: keys queued on the terminal
// become the command fields of the character through macros, keymaps, counts,
// literal and control keys; inscriptions ask before their command; the menus are
// walked with the keys of the menu box.
#include "player/command_reader.h"

#include <algorithm>
#include <string>

#include "core/interned_strings.h"
#include "core/message_line.h"
#include "objects/inventory.h"
#include "player/command_menu.h"
#include "support/screen_test_support.h"

namespace {

class CommandReader : public ScreenFixture {
protected:
    // Every slot holds an object, so that any of them can carry an inscription.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        allocate_interned_strings();
        for (object_instance &o : inventory) {
            clear_object_record(&o);
            o.kind = 1;
            o.number = 1;
        }
    }

    void TearDown() override
    {
        free_inventory();
        free_interned_strings();
        ScreenFixture::TearDown();
    }

    // Reads one command from the typed keys; every key must be used.
    void read(const char *typed, bool in_store = false)
    {
        keys(typed);
        read_command(in_store);
        EXPECT_EQ(count_script_events(screen), 0u) << "keys left over after \"" << typed << "\"";
    }
    static int command() { return player->command_key; }
    static int argument() { return player->command_argument; }
    bool was_shown(const std::string &text) const
    {
        for (const std::string &r : prompts())
            if (r == text) return true;
        return false;
    }
};

TEST_F(CommandReader, PlainKeyIsTheCommandAndOldFieldsAreCleared)
{
    player->command_argument = 4;
    player->command_direction = 6;
    read("g");
    EXPECT_EQ(command(), 'g');
    EXPECT_EQ(argument(), 0);
    EXPECT_EQ(player->command_direction, 0);
    EXPECT_EQ(row(0), "");
}

struct count_case {
    const char *name;
    const char *typed;
    int key;
    int count;
};

TEST_F(CommandReader, CountsTypedBeforeTheCommand)
{
    const count_case cases[] = {
        {"0, 5, Enter asks for the command", "05\rR", 'R', 5},
        {"0 and a command key gives 99", "0R", 'R', 99},
        {"0 and space asks with 99", "0 R", 'R', 99},
        {"backspace divides by ten", "012\x08R", 'R', 1},
        {"DEL divides by ten", "045\x7F" "R", 'R', 4},
        {"a fifth digit gives 9999", "012345R", 'R', 9999},
        {"ESC at the command prompt starts afresh", "05\r\x1bg", 'g', 0},
        {"a line feed asks too", "07\nR", 'R', 7},
    };
    for (const count_case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_screen_globals();
        read(c.typed);
        EXPECT_EQ(command(), c.key);
        EXPECT_EQ(argument(), c.count);
    }
}

TEST_F(CommandReader, CountPromptsShowTheCountAsItGrows)
{
    read("012\rR");
    EXPECT_TRUE(was_shown("回数:"));
    EXPECT_TRUE(was_shown("回数: 1"));
    EXPECT_TRUE(was_shown("回数: 12"));
    EXPECT_TRUE(was_shown("コマンド:"));
    EXPECT_EQ(row(0), "");
}

TEST_F(CommandReader, TooLargeCountRingsTheBell)
{
    option(OPT_ring_bell, true);
    read("012345R");
    EXPECT_EQ(screen_test.bells, 1);
    EXPECT_EQ(argument(), 9999);
}

TEST_F(CommandReader, LiteralAndControlKeys)
{
    set_keymap_action(KEYMAP_STANDARD, 'g', "x");
    read("g");
    EXPECT_EQ(command(), 'x');
    read("\\g");
    EXPECT_EQ(command(), 'g');
    EXPECT_TRUE(was_shown("コマンド:"));
    read("^d");
    EXPECT_EQ(command(), 4);
    EXPECT_TRUE(was_shown("CTRL:"));
    read("^\x1b");
    EXPECT_EQ(command(), ESCAPE_KEY);
}

// Row 0 as the window shows it (not as it is to be drawn) at each wait for a key.
std::vector<std::string> shown_rows_at_waits;
int (*action_before_shown_rows)(int, int);
int record_shown_rows(int code, int value)
{
    if (code == action_wait_event && value == 1) shown_rows_at_waits.push_back(headless_row_text(active_headless_terminal(), 0));
    return action_before_shown_rows(code, value);
}

TEST_F(CommandReader, ASpecialKeyAfterTheControlPromptIsOneKeyWithoutAControlCode)
{
    shown_rows_at_waits.clear();
    action_before_shown_rows = screen->term.hooks.hook_action;
    screen->term.hooks.hook_action = record_shown_rows;
    // Up's macro types "8", whose control code would be ^X, the key that ends the game.
    const std::string up = "\x1Fx48\r";
    ASSERT_EQ(define_macro(up.c_str(), "8"), 0);
    keys("^");
    push_script_event(screen, up);
    keys(";");
    read_command(false);
    screen->term.hooks.hook_action = action_before_shown_rows;
    EXPECT_EQ(command(), ';');
    EXPECT_EQ(count_script_events(screen), 0u);
    // The prompt is on the screen while the key is awaited.
    EXPECT_NE(std::find(shown_rows_at_waits.begin(), shown_rows_at_waits.end(), "CTRL:"), shown_rows_at_waits.end());
    EXPECT_EQ(screen_test.bells, 0);   // ring_bell is off; the bell's reason is still given
    // The same without a macro: the whole sequence is one key, none of its bytes a command.
    keys("^");
    push_script_event(screen, "\x1F" "CSx3B\r");
    keys("i");
    read_command(false);
    EXPECT_EQ(command(), 'i');
    // A plain key still gives its control code, its macro applied as before.
    ASSERT_EQ(define_macro("q", "s"), 0);
    read("^q");
    EXPECT_EQ(command(), 's' & 0x1F);
}

TEST_F(CommandReader, KeymapSetFollowsTheRoguelikeOption)
{
    set_keymap_action(KEYMAP_STANDARD, 'h', "?");
    set_keymap_action(KEYMAP_ROGUELIKE, 'h', "4");
    read("h");
    EXPECT_EQ(command(), '?');
    option(OPT_rogue_like_commands, true);
    read("h");
    EXPECT_EQ(command(), '4');
}

TEST_F(CommandReader, KeymapActionIsReadAsKeysWithItsCount)
{
    set_keymap_action(KEYMAP_STANDARD, 'Q', "05\rR");
    // R has a keymap of its own, but keys of a keymap action are never mapped again.
    set_keymap_action(KEYMAP_STANDARD, 'R', "Q");
    read("Q");
    EXPECT_EQ(command(), 'R');
    EXPECT_EQ(argument(), 5);
}

TEST_F(CommandReader, MacroAndKeymapTurnQueuedKeysIntoACommand)
{
    // F1 arrives as one special key sequence; a macro turns it into a count and a
    // key, and that key's keymap gives the command.
    const std::string f1 = "\x1Fx3B\r";
    ASSERT_EQ(define_macro(f1.c_str(), "012\ry"), 0);
    set_keymap_action(KEYMAP_STANDARD, 'y', "R");
    push_script_event(screen, f1);
    read_command(false);
    EXPECT_EQ(command(), 'R');
    EXPECT_EQ(argument(), 12);
    EXPECT_EQ(count_script_events(screen), 0u);
}

TEST_F(CommandReader, AlwaysRepeatGivesItsCommandsNinetyNine)
{
    option(OPT_always_repeat, true);
    for (char k : std::string("TBDoc+")) {
        SCOPED_TRACE(k);
        read(std::string(1, k).c_str());
        EXPECT_EQ(argument(), 99);
    }
    read("g");
    EXPECT_EQ(argument(), 0);
    read("03T");
    EXPECT_EQ(argument(), 3);
    option(OPT_always_repeat, false);
    read("T");
    EXPECT_EQ(argument(), 0);
}

TEST_F(CommandReader, StoreKeysAreRewritten)
{
    const struct { char typed; int key; } cases[] = {{'m', 'g'}, {'p', 'g'}, {'s', 'd'}, {'g', 'g'}, {'d', 'd'}};
    for (const auto &c : cases) {
        read(std::string(1, c.typed).c_str(), true);
        EXPECT_EQ(command(), c.key) << c.typed;
    }
    read("m");
    EXPECT_EQ(command(), 'm');
}

TEST_F(CommandReader, NextCommandKeyIsTakenWithoutReadingAKey)
{
    player->next_command_key = 0x100 | 'i';
    read_command(false);   // no key is scripted: reading one would end the test
    EXPECT_EQ(command(), 'i');
    EXPECT_EQ(player->next_command_key, 0);
}

TEST_F(CommandReader, WaitingMessageNeedsNoConfirmationBeforeACommand)
{
    show_message("扉が開いた。");
    read("g");
    ASSERT_EQ(prompts().size(), 1u);   // no "-続く-" before the command key
    EXPECT_EQ(prompts()[0], "扉が開いた。");
    EXPECT_EQ(command(), 'g');
    EXPECT_EQ(row(0), "");
}

struct inscription_case {
    const char *name;
    int slot;
    const char *inscription;
    const char *typed;   // the command key, then the answers
    int key;
    int questions;
};

TEST_F(CommandReader, InscriptionsAskBeforeTheirCommand)
{
    const inscription_case cases[] = {
        {"^ and the command, answered no", 24, "^R", "Rn", 10, 1},
        {"^ and the command, answered yes", 24, "^R", "Ry", 'R', 1},
        {"^* asks before any command", 30, "@r1^*", "gn", 10, 1},
        {"another command is not asked", 35, "^R", "g", 'g', 0},
        {"each mark asks", 24, "^R^*", "Ryn", 10, 2},
        {"pack objects do not ask", 3, "^R", "R", 'R', 0},
        {"the second byte of タ is no mark", 24, "タR", "R", 'R', 0},
        {"a mark after タ still asks", 24, "タ^R", "Rn", 10, 1},
        {"a mark at the end asks nothing", 24, "abc^", "R", 'R', 0},
    };
    for (const inscription_case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_screen_globals();
        screen_test.rows_at_waits.clear();
        inscribe_slot(c.slot, c.inscription);
        read(c.typed);
        EXPECT_EQ(command(), c.key);
        int asked = 0;
        for (const std::string &r : prompts()) asked += r == "本当ですか? [y/n]";
        EXPECT_EQ(asked, c.questions);
        inscribe_slot(c.slot, nullptr);
    }
}

TEST_F(CommandReader, InscriptionNamesTheKeyThatStandsForTheCommand)
{
    set_keymap_action(KEYMAP_STANDARD, 'z', "R");
    inscribe_slot(25, "^z");
    read("zn");
    EXPECT_EQ(command(), 10);
    read("Rn");   // the same command typed directly is asked about too
    EXPECT_EQ(command(), 10);
}

// --- the command menus ---

class CommandMenu : public CommandReader {
protected:
    void load_menus()
    {
        ASSERT_TRUE(add_command_menu_entry(0, "閉じる", ESCAPE_KEY, true));
        ASSERT_TRUE(add_command_menu_entry(0, "持ち物を見る", 'i', true));
        ASSERT_TRUE(add_command_menu_entry(0, "魔法", 1, false));
        ASSERT_TRUE(add_command_menu_entry(1, "戻る", 0, true));
        ASSERT_TRUE(add_command_menu_entry(1, "唱える", 'm', true));
        ASSERT_TRUE(add_command_menu_entry(1, "学ぶ", 'G', true));
    }
    int box(int count, const char *typed, int start = 0)
    {
        const char *labels[12] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
        keys(typed);
        return draw_menu_box(3, 10, labels, count, start);
    }
};

TEST_F(CommandMenu, WithoutMenusTheMenuKeyIsEnter)
{
    EXPECT_EQ(run_command_menu(), 13);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(CommandMenu, BoxKeysMoveTheMarkAcrossBothColumns)
{
    // Five entries: 0, 2, 4 on the left, 1, 3 on the right.
    const struct { int start; const char *typed; int result; } cases[] = {
        {0, "\r", 0},  {0, " ", 0},   {0, "x", 0},   {0, "X", 0},
        {0, "\x1b", -1}, {0, "0", -1}, {0, "z", -1},  {0, "Z", -1},
        {0, "2\r", 2}, {4, "j\r", 0}, {3, "J\r", 1},  {0, "8\r", 4},
        {1, "k\r", 3}, {2, "K\r", 0}, {4, "6\r", 3},  {2, "l\r", 3},
        {3, "4\r", 2}, {1, "h\r", 0}, {0, "q\r", 0},  {9, "\r", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " keys " << c.typed);
        EXPECT_EQ(box(5, c.typed, c.start), c.result);
    }
    EXPECT_EQ(box(1, "6\r"), 0);   // a lone entry has nowhere to go sideways
    EXPECT_EQ(box(1, "8\r"), 0);
    EXPECT_EQ(box(0, ""), -1);
}

TEST_F(CommandMenu, BoxLayoutAndMark)
{
    const std::string border = "+" + std::string(52, '-') + "+";
    std::string pair_row = "|" + std::string(52, ' ') + "|";
    std::string first_row = pair_row, second_row = pair_row;
    first_row[4] = 'a';
    first_row[28] = 'b';
    second_row[4] = 'c';
    std::string marked_row = first_row;
    marked_row.replace(2, 2, "》");

    screen_test.watched_row = 4;
    box(3, "\x1b");
    EXPECT_EQ(row(3), std::string(10, ' ') + border);
    EXPECT_EQ(row(4).substr(10), first_row);
    EXPECT_EQ(row(5).substr(10), second_row);
    EXPECT_EQ(row(6), std::string(10, ' ') + border);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].substr(10), marked_row);
}

TEST_F(CommandMenu, CommandsAreChosenInMenusAndSubmenus)
{
    load_menus();
    const struct { const char *name; const char *typed; char key; } cases[] = {
        {"the first entry closes the menu", "\r", ESCAPE_KEY},
        {"ESC closes the menu", "\x1b", ESCAPE_KEY},
        {"a command of menu 0", "6\r", 'i'},
        {"a command of a submenu", "2\r6\r", 'm'},
        {"the submenu's first entry goes back to its opener", "2\r\r4\r", 'i'},
        {"ESC in a submenu goes back too", "2\r\x1b\x1b", ESCAPE_KEY},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        keys(c.typed);
        EXPECT_EQ(run_command_menu(), c.key);
        EXPECT_EQ(count_script_events(screen), 0u);
        EXPECT_EQ(screen_push_depth, 0);
        EXPECT_EQ(screen_busy_count, 0);
        pending_keymap_text = nullptr;
    }
}

TEST_F(CommandMenu, MenuGoesAwayWithItsScreenRestored)
{
    load_menus();
    draw_text("地図", 14, 30);
    keys("2\r\x1b\x1b");
    run_command_menu();
    EXPECT_EQ(row(14), std::string(30, ' ') + "地図");
    EXPECT_EQ(row(13), "");
}

TEST_F(CommandMenu, BoxStandsAwayFromThePlayer)
{
    load_menus();
    screen_test.watched_row = 2;
    player->grid_y = 15;   // low on the map: the box goes above
    keys("\x1b");
    run_command_menu();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], std::string(15, ' ') + "+----------------------------------------------------+");

    screen_test.rows_at_waits.clear();
    screen_test.watched_row = 13;
    player->grid_y = 5;
    keys("\x1b");
    run_command_menu();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], std::string(15, ' ') + "+----------------------------------------------------+");
}

TEST_F(CommandMenu, SubmenuThatOpensNothingRedrawsTheSameMenu)
{
    ASSERT_TRUE(add_command_menu_entry(0, "閉じる", ESCAPE_KEY, true));
    ASSERT_TRUE(add_command_menu_entry(0, "空", 2, false));         // menu 2 has no entries
    ASSERT_TRUE(add_command_menu_entry(0, "壊れた", 200, false));   // no such menu
    ASSERT_TRUE(add_command_menu_entry(0, "持ち物", 'i', true));
    keys("6\r");    // entry 1, the empty submenu: the same menu again, still at entry 1
    keys("42\r");   // entry 2, the submenu that does not exist: the same menu again
    keys("6\r");    // entry 3
    EXPECT_EQ(run_command_menu(), 'i');
    EXPECT_EQ(count_script_events(screen), 0u);
}

TEST_F(CommandMenu, EntriesOutsideTheTableAreRefused)
{
    EXPECT_FALSE(add_command_menu_entry(13, "x", 'a', true));
    EXPECT_FALSE(add_command_menu_entry(-1, "x", 'a', true));
    EXPECT_FALSE(add_command_menu_entry(3, "x", 1, false));   // only menu 0 opens submenus
    EXPECT_FALSE(add_command_menu_entry(0, nullptr, 'a', true));
    for (int i = 0; i < COMMAND_MENU_ENTRIES; i++) EXPECT_TRUE(add_command_menu_entry(4, "x", 'a', true));
    EXPECT_FALSE(add_command_menu_entry(4, "x", 'a', true));
    EXPECT_EQ(command_menu_table.entry_count[4], COMMAND_MENU_ENTRIES);
    EXPECT_FALSE(add_command_menu_label(0, 12, 1, 0, "x"));
    EXPECT_FALSE(add_command_menu_label(13, 0, 1, 0, "x"));
    for (int i = 0; i < COMMAND_MENU_LABELS; i++) ASSERT_TRUE(add_command_menu_label(0, 0, 1, 0, "x"));
    EXPECT_FALSE(add_command_menu_label(0, 0, 1, 0, "x"));
}

TEST_F(CommandMenu, ClassLabelsReplaceAnEntrysLabel)
{
    load_menus();
    ASSERT_TRUE(add_command_menu_label(1, 1, 2, 3, "祈る(種類2)"));
    ASSERT_TRUE(add_command_menu_label(1, 1, MENU_LABEL_KIND_CLASS, 3, "祈る"));
    ASSERT_TRUE(add_command_menu_label(1, 1, MENU_LABEL_KIND_CLASS, 3, "二番目"));
    EXPECT_STREQ(menu_entry_label(1, 1), "唱える");
    player->class_index = 3;
    EXPECT_STREQ(menu_entry_label(1, 1), "祈る");
    EXPECT_STREQ(menu_entry_label(1, 2), "学ぶ");
    EXPECT_STREQ(menu_entry_label(0, 11), "");
    EXPECT_STREQ(menu_entry_label(40, 0), "");
}

TEST_F(CommandMenu, CommandReaderOffersTheMenuForEnter)
{
    load_menus();
    set_keymap_action(KEYMAP_STANDARD, 'i', "E");   // not applied to a key from the menu
    option(OPT_use_command_menu, true);
    read("\r6\r");
    EXPECT_EQ(command(), 'i');
    read("X6\r");
    EXPECT_EQ(command(), 'i');

    set_keymap_action(KEYMAP_STANDARD, 'X', "g");   // a mapped key is no menu key
    read("X");
    EXPECT_EQ(command(), 'g');

    read("\r", true);   // nor in a store
    EXPECT_EQ(command(), 13);
    option(OPT_use_command_menu, false);
    read("\r");
    EXPECT_EQ(command(), 13);
}

}  // namespace
