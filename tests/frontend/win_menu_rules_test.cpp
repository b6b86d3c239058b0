// Tests of the menu bar's rules: which items are enabled and marked, and which
// commands are refused with which text. Literals are Shift-JIS bytes.
#include "frontend/win/win_menu_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "frontend/win/win_menu_ids.h"

namespace {

menu_item_state find_item(const menu_state &state, int id)
{
    // The whole list is worked out again on each call, so a test may change its state between two
    // lookups.
    menu_item_state items[MENU_ITEM_COUNT];
    list_menu_item_states(state, items);
    for (const menu_item_state &item : items) {
        if (item.id == id) return item;
    }
    // This marks the test as failed but lets it go on. The item returned below is disabled and
    // unmarked, so an EXPECT_FALSE on it would pass, yet the test still fails.
    ADD_FAILURE() << "no item " << id;
    return {id, false, false};
}

menu_state at_the_command_prompt()
{
    // The braces set every field to false or 0. Tests start from this state and change single
    // fields, so a different answer can be traced to that change.
    menu_state s{};
    s.front_end_ready = true;
    s.game_in_progress = true;
    s.character_exists = true;
    s.waiting_for_command = true;
    s.visible[0] = true;
    s.graphics_requested = 2;
    s.graphics_mode = 2;
    return s;
}

TEST(WinMenuRules, FileCommandsFollowTheGame)
{
    // In the all-zero state the front end is not ready. The next step sets only that flag, so the
    // change from refusal to nullptr is due to it alone.
    menu_state before{};
    EXPECT_STREQ(find_menu_refusal(MENU_NEW, before), "まだ初期化中です...");
    EXPECT_STREQ(find_menu_refusal(MENU_OPEN, before), "まだ初期化中です...");
    before.front_end_ready = true;
    EXPECT_EQ(find_menu_refusal(MENU_NEW, before), nullptr);
    EXPECT_EQ(find_menu_refusal(MENU_EXIT, before), nullptr) << "without a game, Exit ends at once";
    EXPECT_STREQ(find_menu_refusal(MENU_SAVE, before), "今、セーブすることは出来ません。");
    // The same rule is checked in two places: the refusal text given for a command and the enabled
    // flag shown in the menu. They should agree here.
    EXPECT_TRUE(find_item(before, MENU_NEW).enabled);
    EXPECT_FALSE(find_item(before, MENU_SAVE).enabled);

    menu_state playing = at_the_command_prompt();
    EXPECT_STREQ(find_menu_refusal(MENU_NEW, playing), "プレイ中は新しいゲームを始めることができません！");
    EXPECT_STREQ(find_menu_refusal(MENU_OPEN, playing), "プレイ中はゲームをロードすることができません！");
    EXPECT_EQ(find_menu_refusal(MENU_SAVE, playing), nullptr);
    EXPECT_EQ(find_menu_refusal(MENU_EXIT, playing), nullptr);
    EXPECT_FALSE(find_item(playing, MENU_NEW).enabled);
    EXPECT_TRUE(find_item(playing, MENU_SAVE).enabled);

    // At a "-続く-" prompt the game waits for a key, but not for a command.
    playing.waiting_for_command = false;
    EXPECT_STREQ(find_menu_refusal(MENU_EXIT, playing), "キー入力待ちのときにセーブすることは出来ません。");
    EXPECT_STREQ(find_menu_refusal(MENU_SAVE, playing), "今、セーブすることは出来ません。");
    EXPECT_FALSE(find_item(playing, MENU_EXIT).enabled);
    EXPECT_FALSE(find_item(playing, MENU_SAVE).enabled);
}

TEST(WinMenuRules, DisplaySwitchesWaitForACommand)
{
    menu_state s = at_the_command_prompt();
    const int switches[] = {MENU_GRAPHICS_NONE, MENU_GRAPHICS_OLD, MENU_GRAPHICS_NEW, MENU_GRAPHICS_LARGE,
                            MENU_BIG_TILE,      MENU_SOUND,        MENU_LEVEL_MAP,    MENU_WALLPAPER};
    for (int id : switches) EXPECT_EQ(find_menu_refusal(id, s), nullptr) << id;
    s.waiting_for_command = false;
    // The texts are not uniform: some are English, and two of the Japanese ones differ by a single
    // character. Each is compared whole, so tidying up one text means changing it here too.
    EXPECT_STREQ(find_menu_refusal(MENU_GRAPHICS_NONE, s), "キー入力待ちのときに切り替ることは出来ません。");
    EXPECT_STREQ(find_menu_refusal(MENU_GRAPHICS_OLD, s), "キー入力待ちのときに切り替えることは出来ません。");
    EXPECT_STREQ(find_menu_refusal(MENU_GRAPHICS_LARGE, s), "You may not do that right now.");
    EXPECT_STREQ(find_menu_refusal(MENU_BIG_TILE, s), "You may not do that right now.");
    EXPECT_STREQ(find_menu_refusal(MENU_SOUND, s), "キー入力待ちのときに切り替ることは出来ません。");
    EXPECT_STREQ(find_menu_refusal(MENU_LEVEL_MAP, s), "キー入力待ちのときに切り替えることは出来ません。");
    EXPECT_STREQ(find_menu_refusal(MENU_CHOOSE_WALLPAPER, s), "キー入力待ちのときに切り替えることは出来ません。");
    for (int id : switches) {
        // The wallpaper item is left out because it stays enabled even now, as the check after the
        // loop shows.
        if (id != MENU_WALLPAPER) {
            EXPECT_FALSE(find_item(s, id).enabled) << id;
        }
    }
    EXPECT_TRUE(find_item(s, MENU_WALLPAPER).enabled) << "always enabled, refused when chosen";
}

TEST(WinMenuRules, MarksShowTheSettings)
{
    menu_state s = at_the_command_prompt();
    // Items that exist once per window have the base id plus the window number. Window 3 is shown
    // and window 4 stays hidden for contrast.
    s.visible[3] = true;
    s.bizarre[3] = true;
    s.big_tile = true;
    s.wallpaper_on = true;
    EXPECT_TRUE(find_item(s, MENU_SHOW_WINDOW).checked) << "the main window is always shown";
    EXPECT_TRUE(find_item(s, MENU_SHOW_WINDOW + 3).checked);
    EXPECT_FALSE(find_item(s, MENU_SHOW_WINDOW + 4).checked);
    EXPECT_TRUE(find_item(s, MENU_FONT + 3).enabled);
    EXPECT_FALSE(find_item(s, MENU_FONT + 4).enabled) << "a hidden window's font cannot be chosen";
    EXPECT_FALSE(find_item(s, MENU_WIDER_CELLS + 4).enabled);
    EXPECT_TRUE(find_item(s, MENU_BIZARRE + 3).checked);
    // The prompt state has graphics mode 2, which marks this item and leaves the one for no
    // graphics unmarked.
    EXPECT_TRUE(find_item(s, MENU_GRAPHICS_NEW).checked);
    EXPECT_FALSE(find_item(s, MENU_GRAPHICS_NONE).checked);
    EXPECT_TRUE(find_item(s, MENU_BIG_TILE).checked);
    EXPECT_FALSE(find_item(s, MENU_SOUND).checked);
    EXPECT_TRUE(find_item(s, MENU_WALLPAPER).checked);
    EXPECT_FALSE(find_item(s, MENU_SCREEN_SAVER).enabled);
    // The base id without an offset is window 0, the main window, which cannot be hidden. Window 5
    // is hidden at this point and may still be switched.
    EXPECT_STREQ(find_menu_refusal(MENU_SHOW_WINDOW, s), "メインウィンドウは非表示にできません！");
    EXPECT_EQ(find_menu_refusal(MENU_SHOW_WINDOW + 5, s), nullptr);
}

TEST(WinMenuRules, TheLevelMapNeedsTiles)
{
    menu_state s = at_the_command_prompt();
    EXPECT_TRUE(find_item(s, MENU_LEVEL_MAP).enabled);
    // graphics_requested stays 2, so the rule must go by the mode in use and not by the one asked
    // for.
    s.graphics_mode = 0;
    EXPECT_FALSE(find_item(s, MENU_LEVEL_MAP).enabled);
    // The mode is put back first, so that only the front end flag can disable the item in the last
    // check.
    s.graphics_mode = 2;
    s.front_end_ready = false;   // while the map itself is shown
    EXPECT_FALSE(find_item(s, MENU_LEVEL_MAP).enabled);
}

// The menu of the resource script and the rules name the same items: every item of the
// menu bar is enabled and marked by a rule, and every rule has its item.
TEST(WinMenuRules, TheResourceMenuHasAnItemForEveryRule)
{
    // The test reads the header and the resource script from the source tree at run time, so it
    // needs that tree to be present.
    const std::string source = std::string(TEST_FIXTURES_DIR) + "/../../frontend/win/";
    std::map<std::string, int> ids;
    std::ifstream header(source + "win_menu_ids.h");
    for (std::string line; std::getline(header, line);) {
        std::istringstream words(line);
        std::string define, name;
        int value;
        // Only lines with a number after the name count, so an include guard is passed over. The
        // number is read as decimal; a hexadecimal value would come out as 0.
        if (words >> define >> name >> value && define == "#define") ids[name] = value;
    }
    // Also catches a header that could not be opened, since the loop then reads no line.
    ASSERT_FALSE(ids.empty());

    std::set<int> in_menu;
    std::ifstream script(source + "content/tarnwelkin.rc");
    ASSERT_TRUE(script.good());
    for (std::string line; std::getline(script, line);) {
        // The quote is part of the search text, so separators, which have no caption, are skipped.
        const std::size_t item = line.find("MENUITEM \"");
        if (item == std::string::npos) continue;
        // Looks for the closing quote together with its comma, since a caption may contain a comma
        // itself.
        const std::size_t comma = line.find("\",", item);
        ASSERT_NE(comma, std::string::npos) << line;
        std::istringstream rest(line.substr(comma + 2));
        std::string name, plus;
        int offset = 0;
        rest >> name;
        // If flags follow the id, its comma is still attached to the word. The next word is then
        // no plus sign, so the offset stays 0; for "MENU_FONT + 3" it becomes 3.
        if (!name.empty() && name.back() == ',') name.pop_back();
        if (rest >> plus && plus == "+") rest >> offset;
        // Must come before ids[name], which would add an unknown name with the value 0.
        ASSERT_TRUE(ids.count(name)) << line;
        // insert reports whether the id was new. Two items with one id would vanish in the set and
        // pass the comparison at the end.
        EXPECT_TRUE(in_menu.insert(ids[name] + offset).second) << "twice: " << line;
    }

    menu_item_state items[MENU_ITEM_COUNT];
    // Only the ids are used here, so an empty state will do.
    list_menu_item_states(menu_state{}, items);
    std::set<int> ruled;
    for (const menu_item_state &item : items) ruled.insert(item.id);
    // Equal sets cover both directions: a menu item without a rule and a rule without a menu item.
    EXPECT_EQ(in_menu, ruled);
}

}  // namespace
