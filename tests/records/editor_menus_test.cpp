// The editors: a macro made in the macro editor that then works, deleting macros without
// filling the table, keymaps of the keyset in use, the macro, keymap, visual and colour
// dumps read back, the visuals editor's stepping, the colour chooser, the colour table's
// copy and typed values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/colors.h"
#include "core/key_reader.h"
#include "core/keymaps.h"
#include "core/macros.h"
#include "data/data_state.h"
#include "records/auto_dump.h"
#include "records/editor_menus.h"
#include "records/pref_files.h"
#include "support/records_test_support.h"

namespace {

using records_test::RecordsFixture;

// Runs the macro, keymap, visuals and colour editors from scripted keys and checks the shared
// tables they change. The dump tests follow one path: fill a table, append it to a preference
// file, reset the table or the changed entries, then read the file back and compare. The fixture
// swaps in a tiny monster table for the visuals editor and puts the global pointers back
// afterwards, so the tests do not depend on real game data.
const char SPECIAL_KEY[] = "\x1F" "x41\r";   // a special key's sequence, as a window front end queues it

// Owns the limits, races and names that the globals point to while a test runs. Races 1 and 2 are
// named; races 0 and 3 stay zeroed, so both ends of the table are blank entries.
class EditorMenus : public RecordsFixture {
protected:
    limits_entry limits{};
    monster_entry races[4]{};
    // Names are found by byte offset. "Rat" starts at 1 and its Japanese name at 5; offsets 12 and
    // 16 for the bat hold only if each kana takes two bytes, as 5 + 6 + 1 = 12. Another encoding
    // of this file would shift them.
    char race_names[64] = "\0Rat\0ネズミ\0Bat\0コウモリ";
    limits_entry *saved_limits = nullptr;

    void SetUp() override
    {
        RecordsFixture::SetUp();
        reset_color_table();
        // The action buffer is global, so text left by an earlier test would otherwise still be in
        // it.
        std::memset(macro_action_buffer, 0, sizeof macro_action_buffer);
        // Kept so that TearDown can restore it; game_limits must not go on pointing into a
        // destroyed fixture.
        saved_limits = game_limits;
        limits.monster_count = 4;
        game_limits = &limits;
        races[1].name = 1;
        races[1].japanese_name = 5;
        races[2].name = 12;
        races[2].japanese_name = 16;
        for (int r = 1; r < 3; r++) {
            races[r].symbol = races[r].shown_symbol = 'r';
            races[r].color = races[r].shown_color = 7;
        }
        monster_info = races;
        monster_names = race_names;
    }

    void TearDown() override
    {
        clear_keymaps();
        // These pointed at members of this fixture, so they are dropped before it goes away.
        monster_info = nullptr;
        monster_names = nullptr;
        game_limits = saved_limits;
        reset_color_table();
        RecordsFixture::TearDown();
    }
};

TEST_F(EditorMenus, MacroMadeInTheEditorThenWorks)
{
    key('4');
    // The trigger goes in as one whole key sequence after the menu choice, and the action follows
    // as plain typed text ended by Enter.
    push_script_event(screen, SPECIAL_KEY);
    keys("jump\r");
    keys("\x1b");
    run_macro_menu();
    EXPECT_EQ(last_message(), std::string("マクロを追加しました。"));
    ASSERT_EQ(macro_table.macro_count, 1);
    EXPECT_STREQ(macro_table.patterns[0], SPECIAL_KEY);

    // The special key now reads as the macro's keys.
    push_script_event(screen, SPECIAL_KEY);
    std::string got;
    for (int i = 0; i < 4; i++) got += read_key();
    EXPECT_EQ(got, "jump");
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(EditorMenus, DeletingAMacroNeverAddsOne)
{
    // No macro exists yet: the menu still reports a deletion, but the table must stay empty.
    keys("5q\x1b");
    run_macro_menu();
    EXPECT_EQ(last_message(), std::string("マクロを削除しました。"));
    EXPECT_EQ(macro_table.macro_count, 0);

    ASSERT_EQ(define_macro("q", "zz"), 0);
    keys("5q\x1b");
    run_macro_menu();
    // Deletion keeps the entry in the table, so the count stays 1; what changes is what the key
    // yields.
    EXPECT_EQ(macro_table.macro_count, 1);
    push_script_key(screen, 'q');
    EXPECT_EQ(read_key(), 'q');   // the deleted macro gives its own key back
    // A deleted macro is not written to a dump.
    ASSERT_EQ(define_macro("w", "ab"), 0);
    ASSERT_EQ(append_macro_dump("macros.prf"), 0);
    const std::string text = read_user_text("macros.prf");
    EXPECT_EQ(text.find("P:q"), std::string::npos);
    EXPECT_NE(text.find("# マクロ '1'\n\nA:ab\nP:w\n\n\n"), std::string::npos) << text;
}

TEST_F(EditorMenus, MacroDumpReadBackGivesTheSameMacros)
{
    // ESC, Enter, '^' and a space are the characters a text format could easily lose, so the dump
    // has to carry them through unchanged.
    ASSERT_EQ(define_macro(SPECIAL_KEY, "\x1b" "R\r"), 0);
    ASSERT_EQ(define_macro("^", "a b"), 0);
    ASSERT_EQ(append_macro_dump("macros.prf"), 0);
    // The table is emptied and allocated anew, so the macros found below can only come from the
    // file.
    free_macros_and_keymaps();
    allocate_macro_table();
    EXPECT_EQ(read_pref_file(user_file("macros.prf").string().c_str()), 0);
    ASSERT_EQ(macro_table.macro_count, 2);
    // Each macro is looked up by its pattern, so the test does not depend on the order in which
    // they were read.
    EXPECT_STREQ(macro_table.actions[find_macro(SPECIAL_KEY)], "\x1b" "R\r");
    EXPECT_STREQ(macro_table.actions[find_macro("^")], "a b");
}

TEST_F(EditorMenus, KeymapsAreThoseOfTheKeysetInUse)
{
    keys("8v;8\r");   // "v" walks north in the standard keyset
    keys("\x1b");
    run_macro_menu();
    EXPECT_STREQ(find_keymap_action(KEYMAP_STANDARD, 'v'), ";8");
    EXPECT_EQ(find_keymap_action(KEYMAP_ROGUELIKE, 'v'), nullptr);

    // From here the roguelike keyset is in use, and the same menu keys and the dump work on that
    // set. The dumped line carries its number: "C:1:h".
    option(OPT_rogue_like_commands, true);
    set_keymap_action(KEYMAP_ROGUELIKE, 'h', ";4");
    ASSERT_EQ(append_keymap_dump("keys.prf"), 0);
    EXPECT_NE(read_user_text("keys.prf").find("A:;4\nC:1:h\n\n"), std::string::npos);
    keys("7h\x1b");
    run_macro_menu();
    EXPECT_EQ(last_message(), std::string("キー配置を確認しました。"));
    // Querying a keymap also loads its action into the shared buffer.
    EXPECT_STREQ(macro_action_buffer, ";4");
    keys("9h\x1b");
    run_macro_menu();
    EXPECT_EQ(find_keymap_action(KEYMAP_ROGUELIKE, 'h'), nullptr);
}

TEST_F(EditorMenus, KeymapDumpOfAnEmptyKeysetIsOnlyItsFrame)
{
    ASSERT_EQ(append_keymap_dump("keys.prf"), 0);
    const std::string m = AUTO_DUMP_MARKER;
    const std::string expected =
        m + " begin Keymap Dump\n" + "# *警告！*  ここより下の行は自動的に出力されたものです。\n" +
        "# 編集しないでください！変更は自動的に削除され、置き換えられます。\n" + "\n\n# 自動キー配置セーブ\n\n" + "\n\n\n" +
        "# *警告！*  ここより上の行は自動的に出力されたものです。\n" +
        "# 編集しないでください！変更は自動的に削除され、置き換えられます。\n" + m + " end Keymap Dump\n";
    // The whole file is compared, so the blank lines and both marker lines count as well as the
    // absence of entries.
    EXPECT_EQ(read_user_text("keys.prf"), expected);
}

TEST_F(EditorMenus, VisualsEditorStepsOverTheTableAndItsDumpReadsBack)
{
    screen_test.watched_row = 17;
    // Stepping wraps at both ends: with four races, N from 0 goes to 3 and n from 3 goes back to
    // 0.
    keys("6Nnaa\x1b\x1b");   // the last race, back to race 0, then race 0's colour up twice
    run_visuals_menu();
    ASSERT_GE(prompts().size(), 3u);
    EXPECT_EQ(prompts()[2].rfind("     モンスター = 3, 名前 =", 0), 0u) << prompts()[2];
    EXPECT_EQ(prompts()[3].rfind("     モンスター = 0, 名前 =", 0), 0u) << prompts()[3];
    // Race 0 starts with colour 0 because the array is zeroed, so two steps up give 2.
    EXPECT_EQ(races[0].shown_color, 2);

    races[2].shown_color = 12;
    races[2].shown_symbol = 'B';
    ASSERT_EQ(append_visuals_dump(VISUAL_MONSTERS, "vis.prf"), 0);
    const std::string text = read_user_text("vis.prf");
    // Both values are written in hexadecimal: colour 12 as 0x0C and 'B' as 0x42.
    EXPECT_NE(text.find("# コウモリ\nR:2:0x0C:0x42\n\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("R:0:"), std::string::npos);   // race 0 has no name
    // The old look is put back first, so the values checked at the end must have come from the
    // file.
    races[2].shown_color = 7;
    races[2].shown_symbol = 'r';
    EXPECT_EQ(read_pref_file(user_file("vis.prf").string().c_str()), 0);
    EXPECT_EQ(races[2].shown_color, 12);
    EXPECT_EQ(races[2].shown_symbol, 'B');
}

TEST_F(EditorMenus, ColourChooserKeepsItsLimitsAndTheOldAttrOnEnter)
{
    // The low four bits hold the base colour and the high four the shade: 0x2F is base 15 at shade
    // 2, and two steps up give 0x4F. The first Enter moves from base to shade and the second
    // accepts, so ESC at either stage returns the old value.
    const struct {
        byte attr;
        const char *keys;
        byte chosen;
    } cases[] = {
        {0x20, "4\r\r", 0x20},    // "4" at base 0 keeps 0, and the shade is kept
        {0x20, "6\r\r", 0x01},    // a new base colour starts at shade 0
        {0x2F, "6\r66\r", 0x4F},  // base 15 stays, the shade goes up
        {0x05, "\r4\r", 0x05},    // shade 0 stays
        {0x05, "6\x1b", 0x05},    // ESC changes nothing
        {0x05, "6\r6\x1b", 0x05},
    };
    for (const auto &c : cases) {
        keys(c.keys);
        EXPECT_EQ(choose_color_attr(c.attr, 22), c.chosen) << c.keys;
    }
}

TEST_F(EditorMenus, ColourTableCopiesAClampedEntryAndTakesTypedValues)
{
    color_table[127] = color_table_entry{3, 10, 20, 30};
    // 200 is brought down to 127, the entry filled above, and copied into entry 0, where the
    // editor starts.
    keys("c200\r\x1b");
    edit_color_table();
    EXPECT_EQ(std::memcmp(&color_table[0], &color_table[127], sizeof color_table[0]), 0);

    // The first number is red, cut from 300 to 255; the other three prompts keep what they offer.
    // The result is true because the entry changed.
    keys("300\r\r\r\r");
    EXPECT_TRUE(edit_color_values(5));
    EXPECT_EQ(color_table[5].red, 255);
    const color_table_entry before = color_table[5];
    // Accepting all four offers changes nothing, so the answer is false.
    keys("\r\r\r\r");
    EXPECT_FALSE(edit_color_values(5));
    // The 12 was already entered when ESC came, yet the entry must remain byte for byte as before:
    // typed values take effect only once the last prompt is answered.
    keys("12\r\x1b");
    EXPECT_FALSE(edit_color_values(5));
    EXPECT_EQ(std::memcmp(&before, &color_table[5], sizeof before), 0);
}

TEST_F(EditorMenus, ColoursDumpReadsBack)
{
    color_table[40] = color_table_entry{4, 0x11, 0x22, 0x33};
    ASSERT_EQ(append_colors_dump("colors.prf"), 0);
    const std::string text = read_user_text("colors.prf");
    EXPECT_NE(text.find("# カラー '未知'\nV:40:0x04:0x11:0x22:0x33\n\n"), std::string::npos);
    EXPECT_NE(text.find("V:1:0x01:0xFF:0xFF:0xFF"), std::string::npos) << text.substr(0, 600);
    const color_table_entry written = color_table[40];
    // The reset removes the custom entry 40, so the comparison below passes only if reading the
    // dump restores all its bytes.
    reset_color_table();
    EXPECT_EQ(read_pref_file(user_file("colors.prf").string().c_str()), 0);
    EXPECT_EQ(std::memcmp(&written, &color_table[40], sizeof written), 0);
}

}  // namespace
