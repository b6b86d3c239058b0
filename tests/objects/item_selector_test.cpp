// The item selector over a scripted screen: every key (Enter, letters in both cases,
// '/', '-', '*', digits), the prompts the player sees, inscriptions that tag or guard
// objects, easy_floor, the replay of a repeated command, an empty choice; and the
// lists it draws, over the map and in the sub-windows.
#include "objects/item_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/interned_strings.h"
#include "core/repeat_queue.h"
#include "frontend/headless/headless_term.h"
#include "objects/floor_piles.h"
#include "objects/inventory.h"
#include "objects/object_names.h"
#include "records/option_table.h"
#include "support/pack_test_support.h"

namespace {

using object_world::data_set;

class ItemSelector : public objects_test::ScreenPackFixture {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    // The selector with the tester's class set to tval (0 any).
    static bool choose(int *slot, int mode, int tval = 0, const char *failure = nullptr)
    {
        item_tester.tval = static_cast<byte>(tval);
        return select_item(slot, "どれ? ", failure, mode);
    }

    static bool rang(const std::string &error) { return message_logged(error); }
};

// --- keys ---

TEST_F(ItemSelector, EnterTakesTheOnlyAcceptableObjectOfTheList)
{
    carry(TVAL_POTION, 1);
    carry(TVAL_SCROLL, 2);
    int slot = -1;
    keys("\r");
    ASSERT_TRUE(choose(&slot, SELECT_PACK, TVAL_SCROLL));
    EXPECT_EQ(inventory[slot].tval, TVAL_SCROLL);

    keys("\r\x1b");
    EXPECT_FALSE(choose(&slot, SELECT_PACK));
    EXPECT_TRUE(rang("不正なアイテム選択です(デフォルト)！"));
    EXPECT_EQ(bells, 1);
}

TEST_F(ItemSelector, LettersChooseByLabelAndRefuseWhatTheyCannotName)
{
    carry(TVAL_POTION, 1);   // a
    carry(TVAL_SCROLL, 2);   // b
    int slot = -1;
    keys("c" "a" "b");
    ASSERT_TRUE(choose(&slot, SELECT_PACK, TVAL_SCROLL));
    EXPECT_EQ(slot, 1);
    EXPECT_TRUE(rang("不正なアイテム選択です(持ち物)！"));
    EXPECT_TRUE(rang("不正なアイテム選択です(ノーマル)！"));

    wear(TVAL_SWORD, 8);
    keys("/" "b" "a");
    ASSERT_TRUE(choose(&slot, SELECT_PACK | SELECT_EQUIPMENT));
    EXPECT_EQ(slot, INVENTORY_WEAPON);
    EXPECT_TRUE(rang("不正なアイテム選択です(装備品)！"));
}

TEST_F(ItemSelector, AnUpperCaseLetterAsksFirstAndNoEndsTheChoice)
{
    carry(TVAL_POTION, 1);
    int slot = -1;
    keys("Ay");
    ASSERT_TRUE(choose(&slot, SELECT_PACK));
    EXPECT_EQ(slot, 0);
    keys("An");
    EXPECT_FALSE(choose(&slot, SELECT_PACK));
    EXPECT_EQ(waits.size(), 4u);   // each answer follows a question, and nothing more is asked
}

TEST_F(ItemSelector, ThePromptNamesTheRangeAndTheOtherLists)
{
    carry(TVAL_POTION, 1);
    carry(TVAL_SCROLL, 2);
    wear(TVAL_SWORD, 8);
    drop_underfoot(TVAL_FOOD, 35);
    int slot = 0;
    keys("/" "/" "-" "\x1b");
    option(OPT_easy_floor, true);
    option(OPT_floor_query_flag, true);   // so '-' moves to the floor list first
    EXPECT_FALSE(choose(&slot, SELECT_PACK | SELECT_EQUIPMENT | SELECT_FLOOR));
    const std::vector<std::string> expected = {
        "(持ち物:a-b, '*'一覧, '/'装備品, '-'床上, ESC) どれ?",
        "(装備品:a-a, '*'一覧, '/'持ち物, '-'床上, ESC) どれ?",
        "(持ち物:a-b, '*'一覧, '/'装備品, '-'床上, ESC) どれ?",
        "(床上:a-a, '*'一覧, '/'持ち物, ESC) どれ?",
    };
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(read_wanted_row(0), "");

    keys("/\x1b");
    EXPECT_FALSE(choose(&slot, SELECT_PACK));
    EXPECT_TRUE(rang("アイテム・セレクタをスイッチできません！"));
}

TEST_F(ItemSelector, TheListShowsOnAskingAndTheScreenComesBack)
{
    carry(TVAL_POTION, 1);
    const std::string before = read_wanted_row(1, true);
    int slot = 0;
    keys("*" "*" "*" "\x1b");
    choose(&slot, SELECT_PACK);
    EXPECT_EQ(read_wanted_row(1, true), before);
    EXPECT_EQ(screen_push_depth, 0);
    EXPECT_EQ(player->item_list_shown, 0);
    // While shown, the pack prompt no longer offers '*'.
    ASSERT_GE(waits.size(), 2u);
    EXPECT_EQ(waits[1], "(持ち物:a-a, ESC) どれ?");
}

TEST_F(ItemSelector, TheFloorKeyTakesFromThePileUnderfoot)
{
    carry(TVAL_POTION, 1);
    const int gold = drop_underfoot(TVAL_GOLD, 1);
    const int food = drop_underfoot(TVAL_FOOD, 35);
    ASSERT_NE(gold, 0);
    int slot = 0;

    // Without easy_floor, '-' takes the first acceptable object of the pile at once.
    keys("-");
    ASSERT_TRUE(choose(&slot, SELECT_PACK | SELECT_FLOOR));
    EXPECT_EQ(slot, -food);

    // With floor_query_flag it asks first; no moves on, and nothing else is there.
    option(OPT_floor_query_flag, true);
    keys("-n\x1b");
    EXPECT_FALSE(choose(&slot, SELECT_PACK | SELECT_FLOOR));

    // With easy_floor a single acceptable object is taken from any list when no
    // question is asked for, and from the floor list only when one is.
    option(OPT_easy_floor, true);
    keys("-" "-");
    ASSERT_TRUE(choose(&slot, SELECT_PACK | SELECT_FLOOR));
    EXPECT_EQ(slot, -food);
    option(OPT_floor_query_flag, false);
    keys("-");
    ASSERT_TRUE(choose(&slot, SELECT_PACK | SELECT_FLOOR));
    EXPECT_EQ(slot, -food);

    // With two to choose from, the player's own '-' opens the floor list; the same key
    // typed by a keymap takes the first of the pile, as without easy_floor.
    const int potion = drop_underfoot(TVAL_POTION, 1);
    keys("-\x1b");
    EXPECT_FALSE(choose(&slot, SELECT_PACK | SELECT_FLOOR));
    EXPECT_EQ(waits.back().substr(0, 6), "(床上:");
    static const char keymap_text[] = "-";
    pending_keymap_text = keymap_text;
    ASSERT_TRUE(choose(&slot, SELECT_PACK | SELECT_FLOOR));
    pending_keymap_text = nullptr;
    EXPECT_EQ(slot, -potion);

    // Nothing underfoot is a scroll: there is no floor to choose from.
    carry(TVAL_SCROLL, 2);
    keys("-\x1b");
    EXPECT_FALSE(choose(&slot, SELECT_PACK | SELECT_FLOOR, TVAL_SCROLL));
    EXPECT_TRUE(rang("床上を選択できません！"));
}

TEST_F(ItemSelector, InscriptionsTagObjectsAndGuardThem)
{
    carry(TVAL_POTION, 1);
    carry(TVAL_SCROLL, 2);
    carry(TVAL_FOOD, 35);   // slots: food, potion, scroll
    inscribe_slot(2, "@w3");
    inscribe_slot(0, "@1");
    int slot = -1;
    keys("3");
    ASSERT_TRUE(choose(&slot, SELECT_PACK));
    EXPECT_EQ(slot, 2);
    keys("1");
    ASSERT_TRUE(choose(&slot, SELECT_PACK));
    EXPECT_EQ(slot, 0);
    player->command_key = 'q';   // "@w3" names 3 for the wield command only
    keys("3\x1b");
    EXPECT_FALSE(choose(&slot, SELECT_PACK));
    EXPECT_TRUE(rang("不正なアイテム選択です(タグ)！"));

    inscribe_slot(1, "!*");
    keys("bn");
    EXPECT_FALSE(choose(&slot, SELECT_PACK));
    keys("by");
    ASSERT_TRUE(choose(&slot, SELECT_PACK));
    EXPECT_EQ(slot, 1);
    inscribe_slot(1, "!r");
    keys("b");   // guards reading only; this is the quaff command
    ASSERT_TRUE(choose(&slot, SELECT_PACK));
    EXPECT_TRUE(confirm_inscribed_command(0));
}

TEST_F(ItemSelector, WithNothingAcceptableNothingIsDrawnAndTheFailureIsTold)
{
    carry(TVAL_POTION, 1);
    int slot = 7;
    EXPECT_FALSE(choose(&slot, SELECT_PACK | SELECT_FLOOR, TVAL_SWORD, "持っていない。"));
    EXPECT_EQ(slot, 7);
    EXPECT_TRUE(waits.empty());
    EXPECT_TRUE(rang("持っていない。"));
    EXPECT_EQ(item_tester.tval, 0);
}

TEST_F(ItemSelector, ARepeatedCommandTakesItsEarlierChoiceAgain)
{
    carry(TVAL_POTION, 1);
    carry(TVAL_SCROLL, 2);
    std::int16_t command = 'q';
    track_command_for_repeat(&command);
    int slot = -1;
    keys("b");
    ASSERT_TRUE(choose(&slot, SELECT_PACK));
    EXPECT_EQ(slot, 1);

    command = REPEAT_COMMAND_KEY;
    track_command_for_repeat(&command);
    slot = -1;
    ASSERT_TRUE(choose(&slot, SELECT_PACK));   // no key is read
    EXPECT_EQ(slot, 1);

    // The object has gone: the replay is refused and the player is asked again.
    command = REPEAT_COMMAND_KEY;
    track_command_for_repeat(&command);
    change_pack_item_count(1, -1);
    remove_empty_pack_item(1);
    keys("a");
    ASSERT_TRUE(choose(&slot, SELECT_PACK));
    EXPECT_EQ(slot, 0);
}

// --- lists ---

TEST_F(ItemSelector, ThePackListStandsAtTheRightWithItsWeights)
{
    carry(TVAL_POTION, 1);
    carry(TVAL_FOOD, 35);
    inventory[1].number = 3;
    item_tester.accept_all = true;
    overlay_pack_list();
    item_tester.accept_all = false;
    char food[80], potion[80];
    format_object_name(food, sizeof food, &inventory[0], true, 3);
    format_object_name(potion, sizeof potion, &inventory[1], true, 3);
    const int longest = static_cast<int>(std::max(std::strlen(food), std::strlen(potion)));
    const int col = 79 - std::max(longest + 3, 29);
    EXPECT_EQ(read_wanted_row(1).substr(col), std::string("a) ") + food);
    EXPECT_EQ(read_wanted_row(2).substr(col), std::string("b) ") + potion);

    blank_terminal();
    option(OPT_show_weights, true);
    overlay_pack_list();
    const std::string row = read_wanted_row(2);
    char weight[16];
    const int tenths = inventory[1].weight * 3 * 5;
    std::snprintf(weight, sizeof weight, "%3d.%02d kg", tenths / 100, tenths % 100);
    EXPECT_EQ(row.substr(70), weight);
}

TEST_F(ItemSelector, TheEquipmentListNamesEverySlotWhenAllIsAccepted)
{
    wear(TVAL_SWORD, 8);
    option(OPT_show_labels, true);
    item_tester.accept_all = true;
    overlay_equipment_list();
    item_tester.accept_all = false;
    // Twelve lines: the weapon, then "(なし)" for every empty slot.
    EXPECT_NE(read_wanted_row(1).find("a) 打撃用 : "), std::string::npos);
    EXPECT_NE(read_wanted_row(12).find("l)   足   : (なし)"), std::string::npos);
    EXPECT_EQ(read_wanted_row(13), "");
}

TEST_F(ItemSelector, SubWindowsShowThePackAndTheEquipmentAndSwap)
{
    carry(TVAL_POTION, 1);
    wear(TVAL_SWORD, 8);
    draw_pack_window();
    EXPECT_EQ(read_wanted_row(0).substr(0, 3), "a) ");
    EXPECT_EQ(read_wanted_row(1), "");
    blank_terminal();
    option(OPT_show_labels, true);
    draw_equipment_window();
    EXPECT_EQ(read_wanted_row(0).substr(0, 3), "a) ");
    EXPECT_EQ(read_wanted_row(0).substr(61), "<-- 打撃用");
    EXPECT_EQ(read_wanted_row(1).substr(0, 3), "   ");   // an empty slot has no label

    window_terminals[1] = &screen->term;
    const std::uint32_t saved = player_settings.window_content_flags[1];
    player_settings.window_content_flags[1] = WINDOW_PACK | WINDOW_MESSAGES;
    swap_pack_equipment_windows();
    EXPECT_EQ(player_settings.window_content_flags[1], WINDOW_EQUIPMENT | WINDOW_MESSAGES);
    EXPECT_TRUE(player->pending_window & WINDOW_PACK);
    player_settings.window_content_flags[1] = saved;
    window_terminals[1] = nullptr;
}

TEST_F(ItemSelector, WithShowChoicesTheSubWindowFollowsTheListAndComesBack)
{
    carry(TVAL_POTION, 1);
    wear(TVAL_SWORD, 8);
    headless_terminal *window = make_headless_terminal(40, 12);
    select_terminal(&screen->term);
    window_terminals[1] = &window->term;
    const std::uint32_t saved = player_settings.window_content_flags[1];
    player_settings.window_content_flags[1] = WINDOW_EQUIPMENT;
    option(OPT_show_choices, true);
    int slot = 0;
    keys("/\x1b");
    EXPECT_FALSE(choose(&slot, SELECT_PACK | SELECT_EQUIPMENT));
    // On the pack the equipment window shows the pack; on the equipment, the equipment.
    const std::vector<std::uint32_t> expected = {WINDOW_PACK, WINDOW_EQUIPMENT};
    EXPECT_EQ(window_one_at_waits, expected);
    EXPECT_EQ(player_settings.window_content_flags[1], WINDOW_EQUIPMENT);
    EXPECT_EQ(active_terminal, &screen->term);
    player_settings.window_content_flags[1] = saved;
    window_terminals[1] = nullptr;
    free_headless_terminal(window);
    select_terminal(&screen->term);
}

TEST_F(ItemSelector, FloorListsKeepThePileOrderAndItsFilters)
{
    const int first = drop_underfoot(TVAL_FOOD, 35);
    const int second = drop_underfoot(TVAL_POTION, 1);   // a new object goes first
    object_list[first].marked = 1;
    int list[FLOOR_LIST_MAX];
    ASSERT_EQ(gather_floor_objects(list, FLOOR_LIST_MAX, player->grid_y, player->grid_x, 0), 2);
    EXPECT_EQ(list[0], second);
    EXPECT_EQ(gather_floor_objects(list, FLOOR_LIST_MAX, player->grid_y, player->grid_x, GATHER_MARKED), 1);
    EXPECT_EQ(list[0], first);
    item_tester.tval = TVAL_POTION;
    EXPECT_EQ(gather_floor_objects(list, FLOOR_LIST_MAX, player->grid_y, player->grid_x, GATHER_ACCEPTABLE), 1);
    EXPECT_EQ(list[0], second);
    EXPECT_EQ(gather_floor_objects(list, 1, player->grid_y, player->grid_x, 0), 1);
    EXPECT_EQ(gather_floor_objects(list, FLOOR_LIST_MAX, 0, 200, 0), 0);
    EXPECT_FALSE(test_slot_acceptable(-first));
    EXPECT_FALSE(test_slot_acceptable(-30000));
    EXPECT_FALSE(test_slot_acceptable(36));
}

}  // namespace
