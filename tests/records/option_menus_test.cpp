// The option menus: pages and their keys, score marks for cheat options, the window-flag
// editor, the delay and warning settings, the options dump written and read back, and
// the savefile's words of the options.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/keymaps.h"
#include "records/auto_dump.h"
#include "records/option_menus.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "records/window_flags.h"
#include "support/records_test_support.h"

namespace {

using records_test::RecordsFixture;
namespace fs = std::filesystem;

class OptionMenus : public RecordsFixture {
protected:
    scoped_headless_terminal sub_window{40, 10};
    terminal *saved_windows[WINDOW_TERMINAL_COUNT]{};

    void SetUp() override
    {
        RecordsFixture::SetUp();
        select_terminal(&screen->term);
        for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++) saved_windows[i] = window_terminals[i];
        window_terminals[0] = &screen->term;
        window_terminals[1] = &sub_window->term;
        for (int i = 2; i < WINDOW_TERMINAL_COUNT; i++) window_terminals[i] = nullptr;
        reset_options_to_defaults();
        option(OPT_auto_more, true);
        std::memset(player_settings.window_content_flags, 0, sizeof player_settings.window_content_flags);
    }

    void TearDown() override
    {
        for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++) window_terminals[i] = saved_windows[i];
        RecordsFixture::TearDown();
    }

    static bool on(int n) { return player_settings.option_bytes[n] != 0; }
};

TEST_F(OptionMenus, CheatOptionsMarkTheScoreWhenAnyPageIsLeftAndTheMarkStays)
{
    keys("y\x1b");
    edit_option_page('7', "詐欺オプション");
    EXPECT_TRUE(on(OPT_cheat_peek));
    EXPECT_TRUE(on(OPT_score_peek));
    keys("n\x1b");
    edit_option_page('7', "詐欺オプション");
    EXPECT_FALSE(on(OPT_cheat_peek));
    EXPECT_TRUE(on(OPT_score_peek));

    // A cheat turned on elsewhere is marked by leaving the interface page too.
    option(OPT_cheat_know, true);
    keys("\x1b");
    edit_option_page('1', "インターフェイス・オプション");
    EXPECT_TRUE(on(OPT_score_know));
}

TEST_F(OptionMenus, PageListsItsOptionsInLineOrderWithTheCursorLineHighlighted)
{
    keys("\x1b");
    edit_option_page('3', "ゲームプレイ・オプション");
    EXPECT_EQ(row(0), std::string("ゲームプレイ・オプション (リターンで次へ, y/n でセット, ESC で決定, ? でヘルプ)"));
    char expected[128];
    std::snprintf(expected, sizeof expected, "%-48s: Yes  (dungeon_stair)", option_table[OPT_dungeon_stair].text);
    EXPECT_EQ(row(10), std::string(expected));
    std::snprintf(expected, sizeof expected, "%-48s: No   (smart_cheat)", option_table[OPT_smart_cheat].text);
    EXPECT_EQ(row(11), std::string(expected));
    byte attr = 0;
    char ch = 0;
    query_cell(0, 2, &attr, &ch);
    EXPECT_EQ(attr, 14);
    query_cell(0, 3, &attr, &ch);
    EXPECT_EQ(attr, 1);
}

TEST_F(OptionMenus, PageKeysSetToggleAndMoveWithWrapping)
{
    // Page 2 runs from run_ignore_stairs (line 1) to allow_quantity (13) and auto_more
    // (14). "8" on the first line wraps to the last; "n" turns off and moves down; "t"
    // toggles in place; a key that the keymap makes "2" moves down like "2", wrapping
    // to the first line, where "n" turns run_ignore_stairs off.
    set_keymap_action(KEYMAP_STANDARD, 'x', ";2");
    keys("88ntxn\x1b");
    edit_option_page('2', "行動中止関係のオプション");
    EXPECT_FALSE(on(OPT_allow_quantity));
    EXPECT_FALSE(on(OPT_auto_more));
    EXPECT_FALSE(on(OPT_run_ignore_stairs));
    EXPECT_TRUE(on(OPT_run_ignore_doors));
    set_keymap_action(KEYMAP_STANDARD, 'x', nullptr);
}

TEST_F(OptionMenus, WindowFlagEditorRefusesTheMainWindowAndTogglesSubWindows)
{
    // Refused on the main window; then terminal 1's flags 0 and 1.
    keys("t6t2t\x1b");
    edit_window_flags();
    EXPECT_EQ(player_settings.window_content_flags[0], 0u);
    EXPECT_EQ(player_settings.window_content_flags[1], 0x3u);
    EXPECT_NE(messages().find("メイン・ウィンドウ・フラグはセットできません！"), std::string::npos) << messages();
    // "4" from terminal 0 wraps to 7, which has no window but keeps its word; "8" from
    // flag 0 wraps to flag 15.
    keys("48t\x1b");
    edit_window_flags();
    EXPECT_EQ(player_settings.window_content_flags[7], 0x8000u);
    // Flags without a name ("(未使用)") are not set.
    keys("62222t\x1b");
    edit_window_flags();
    EXPECT_EQ(player_settings.window_content_flags[1], 0x3u);
    EXPECT_EQ(row(9).rfind("(未使用)", 0), 0u) << row(9);
    EXPECT_EQ(row(2).find("Tarnwelkin"), 30u);
}

TEST_F(OptionMenus, DelayAndWarningTakeDigitsUntilEscape)
{
    keys("D5x7\x1bH3\x1b\x1b");
    run_options_menu();
    EXPECT_EQ(player_settings.delay_setting, 7);
    EXPECT_EQ(player_settings.low_hp_warning, 3);
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(OptionMenus, OptionsDumpReadBackGivesTheSameOptions)
{
    option(OPT_rogue_like_commands, true);
    option(OPT_always_pickup, true);
    option(OPT_show_labels, false);
    option(OPT_birth_point_based, true);
    option(OPT_birth_no_player_ghosts, true);   // a name with a blank in it
    player_settings.window_content_flags[1] = 0x441;
    ASSERT_EQ(append_options_dump("Goro.prf"), 0);
    const player_settings_record written = player_settings;

    reset_options_to_defaults();
    player_settings.window_content_flags[1] = 0x2;
    const std::string path = user_file("Goro.prf").string();
    EXPECT_EQ(read_pref_file(path.c_str()), 0);
    for (int n = 0; n < 160; n++) EXPECT_EQ(on(n), written.option_bytes[n] != 0) << option_table[n].name;
    EXPECT_EQ(player_settings.window_content_flags[1], 0x441u);

    const std::string text = read_user_text("Goro.prf");
    EXPECT_NE(text.find("# オプション 'ローグ風キー配置を使用する'\nY:rogue_like_commands\n\n"), std::string::npos);
    EXPECT_NE(text.find("# ウィンドウ 'Term-1', フラグ 'メッセージ'\nW:1:6:1\n\n"), std::string::npos);
    EXPECT_EQ(text.find("W:2:"), std::string::npos);   // no second sub-window
    EXPECT_EQ(text.find("cheat_peek"), std::string::npos);
}

TEST_F(OptionMenus, OptionsDumpAppendedTwiceLeavesOneSectionAtTheEnd)
{
    write_user_file("Goro.prf", "# my own lines\nY:always_pickup\n");
    ASSERT_EQ(append_options_dump("Goro.prf"), 0);
    ASSERT_EQ(append_options_dump("Goro.prf"), 0);
    const std::string text = read_user_text("Goro.prf");
    const std::string begin = std::string(AUTO_DUMP_MARKER) + " begin Options Dump\n";
    const std::string end = std::string(AUTO_DUMP_MARKER) + " end Options Dump\n";
    EXPECT_EQ(text.rfind("# my own lines\nY:always_pickup\n", 0), 0u);
    EXPECT_EQ(text.find(begin), text.rfind(begin));
    EXPECT_EQ(text.size() - text.rfind(end), end.size());
    EXPECT_EQ(user_files(), std::vector<std::string>{"Goro.prf"});   // no temporary file left
}

TEST_F(OptionMenus, MenuAppendsTheDumpUnderATypedNameAndRefusesOneOutsideTheUserFolder)
{
    keys("A\r");
    keys("A../escape.prf\r");
    keys("\x1b");
    run_options_menu();
    EXPECT_TRUE(fs::exists(user_file("Goro.prf")));
    EXPECT_FALSE(fs::exists(root / "escape.prf"));
    const std::string told = messages();
    EXPECT_NE(told.find("完了。"), std::string::npos) << told;
    EXPECT_NE(told.find(NOT_A_PLAIN_FILE_NAME_TEXT), std::string::npos) << told;
    EXPECT_NE(told.find("失敗!"), std::string::npos) << told;
}

TEST_F(OptionMenus, SavefileWordsOfTheOptionsGoBothWays)
{
    option(OPT_easy_open, true);
    option(OPT_cheat_live, true);
    option(OPT_score_live, true);
    player_settings.window_content_flags[3] = 0x401 | 0x10;   // flag 4 has no name
    std::uint32_t bits[OPTION_WORD_COUNT], masks[OPTION_WORD_COUNT], flags[OPTION_WORD_COUNT],
        flag_masks[OPTION_WORD_COUNT];
    pack_option_words(bits, masks);
    pack_window_flag_words(flags, flag_masks);
    EXPECT_EQ(masks[0] & (1u << 26), 0u);   // option 26 has no name
    EXPECT_NE(masks[7] & (1u << (229 - 224)), 0u);
    EXPECT_EQ(flag_masks[5], flag_masks[0]);
    EXPECT_EQ(flag_masks[0] & 0x30u, 0u);

    const player_settings_record packed = player_settings;
    reset_options_to_defaults();
    std::memset(player_settings.window_content_flags, 0, sizeof player_settings.window_content_flags);
    unpack_option_words(bits, masks);
    unpack_window_flag_words(flags, flag_masks);
    EXPECT_EQ(std::memcmp(player_settings.option_bytes, packed.option_bytes, sizeof packed.option_bytes), 0);
    EXPECT_EQ(player_settings.window_content_flags[3], 0x401u);   // only named flags come back
}

}  // namespace
