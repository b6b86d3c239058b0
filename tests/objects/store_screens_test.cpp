// The store screens, played headless from a store's entrance with scripted keys: the
// view with the owner's name and the stock, buying (the gold falls by the shown price
// and the object goes into the pack), selling (gold comes), the home keeping what is
// left there, paging and the letters of the page, the emptied store restocking, the
// locked door, and the guild's refusals.
#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/terminal.h"
#include "frontend/headless/headless_term.h"
#include "objects/inventory.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "objects/store_screens.h"
#include "objects/stores.h"
#include "support/object_world.h"
#include "world/level_map.h"
#include "world/world_state.h"

namespace {

using object_world::data_set;

// A string and not a single character, so that it can be handed to type().
constexpr char ESCAPE[] = "\x1b";

// Tests place the player on a store's entrance, queue keys, run enter_store until it returns or
// the keys run out, and then look at the screen, the pack, the gold and the store's record. A run
// that stops inside the store leaves its page and busy count behind, so a test that goes in again
// first sets the count to 0.
class ShippedStoreScreens : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        started_game::SetUp();
        player->level = 10;
        player->gold = 100000;
        player->stat_index[STAT_CHR] = 15;
        player->stat_index[STAT_STR] = 20;
        // With auto-haggle on, the price question takes a single Enter, which keeps the scripts
        // short.
        option(OPT_auto_haggle, true);
        option(OPT_allow_quantity, true);
        game_turn = 100;
        for (int slot = 0; slot < INVENTORY_SLOTS; slot++) inventory[slot] = object_instance{};
        // The slots are emptied directly, so the pack's count and weight have to be cleared by
        // hand to agree with them.
        player->pack_count = 0;
        player->pack_weight = 0;
        for (int s = 0; s < STORE_COUNT; s++) reset_store(s);
        for (int s = 0; s < STORES_WITH_STOCK; s++) {
            // Ten rounds of turnover fill the shelves after the reset. The paging tests need more
            // than one page at the weaponsmith.
            for (int turn = 0; turn < 10; turn++) turn_over_store(s);
        }
        screen->key_script.clear();
        screen_busy_count = 0;
    }
    void TearDown() override
    {
        screen->key_script.clear();
        screen_busy_count = 0;
        for (int slot = 0; slot < INVENTORY_SLOTS; slot++) inventory[slot] = object_instance{};
        started_game::TearDown();
    }

    // The player stands on the entrance of the store.
    void stand_at(int store)
    {
        lay_out_level({"#####", "#.@.#", "#####"});
        // The map puts the player at row 1, column 2. Entrances follow FEAT_SHOP_FIRST in the
        // order of the store numbers.
        set_grid_feature(1, 2, FEAT_SHOP_FIRST + store);
    }

    void type(const std::string &keys) { push_script_keys(screen, keys.c_str()); }

    // Runs the store until the script runs dry, then shows what the screen holds.
    void run_store()
    {
        // A script without an ESC at the end stops the run with the store still open, so its
        // screen can be read. The result is ignored because scripts that leave the store are just
        // as welcome.
        run_until_script_exhausted(enter_store);
        refresh_terminal();
    }

    static int pack_items()
    {
        int count = 0;
        // Counts items and not slots, so a stack of three adds 3.
        for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) count += inventory[slot].kind ? inventory[slot].number : 0;
        return count;
    }

    // The price shown on the stock line of row.
    static long shown_price(int row)
    {
        const std::string line = read_wanted_row(row, true);
        // The price stands in the nine columns from 67 on, and stol skips the blanks before it. A
        // shorter line throws and so fails the test.
        return std::stol(line.substr(67, 9));
    }
};

TEST_F(ShippedStoreScreens, TheStoreShowsItsOwnerAndStock)
{
    stand_at(STORE_GENERAL);
    run_store();
    const shop_own_entry *owner = get_store_owner(STORE_GENERAL);
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(find_headless_text(screen, shop_own_names + owner->japanese_name));
    EXPECT_TRUE(find_headless_text(screen, "商品の一覧"));
    EXPECT_TRUE(find_headless_text(screen, "手持ちのお金: "));
    EXPECT_TRUE(find_headless_text(screen, "a) "));
    EXPECT_TRUE(find_headless_text(screen, " p) 買う(purchase)"));
    EXPECT_TRUE(find_headless_text(screen, "コマンド: "));
    // The script ended inside the store, so its hold on the screen is still counted.
    EXPECT_EQ(screen_busy_count, 1);
}

TEST_F(ShippedStoreScreens, BuyingLowersTheGoldByTheShownPriceAndFillsThePack)
{
    stand_at(STORE_ALCHEMIST);
    // The first visit has no keys and just draws the stock, so the price can be read from the line
    // of the first entry.
    run_store();
    const long price = shown_price(6);
    // Number and kind are noted before the purchase, since buying the last item may put another
    // entry in this slot.
    const int number = get_store(STORE_ALCHEMIST)->stock[0].number;
    const int kind = get_store(STORE_ALCHEMIST)->stock[0].kind;
    screen->key_script.clear();
    screen_busy_count = 0;
    type("pa\r");   // one of the first entry
    type("\r");     // the price offered
    type(ESCAPE);
    run_store();
    EXPECT_EQ(player->gold, 100000 - price);
    EXPECT_EQ(pack_items(), 1);
    EXPECT_EQ(inventory[0].kind, kind);
    // The store's own mark on the object is gone once it is bought, while the kind stays known to
    // the player.
    EXPECT_FALSE(inventory[0].ident & IDENT_STORE_KNOWN);
    EXPECT_TRUE(object_info[kind].aware);
    const store_record &store = *get_store(STORE_ALCHEMIST);
    if (number > 1) {
        EXPECT_EQ(store.stock[0].number, number - 1);
    }
    EXPECT_EQ(player->energy_used, 100);
    // ESC left the store in the regular way, so the count is back at 0, unlike after a script that
    // runs dry.
    EXPECT_EQ(screen_busy_count, 0);
}

TEST_F(ShippedStoreScreens, TooLittleGoldBuysNothing)
{
    player->gold = 0;
    stand_at(STORE_ALCHEMIST);
    type("pa\r\r");
    run_store();
    EXPECT_EQ(pack_items(), 0);
    EXPECT_TRUE(message_logged("お金が足りません。"));
}

TEST_F(ShippedStoreScreens, SellingGivesGoldAndStocksTheStore)
{
    object_instance potion = object_of(TVAL_POTION, 0);
    for (int k = 1; k < game_limits->object_count; k++) {
        // Takes a potion dear enough to bring gold, as the check on the player's gold needs a
        // price above 0.
        if (object_info[k].tval == TVAL_POTION && object_info[k].cost > 50) {
            init_object_from_kind(&potion, k);
            break;
        }
    }
    potion.number = 2;
    object_info[potion.kind].aware = 1;
    ASSERT_GE(add_object_to_pack(&potion), 0);
    const int stock_before = get_store(STORE_ALCHEMIST)->stock_count;
    stand_at(STORE_ALCHEMIST);
    type("sa1\r");   // one of the two
    type("\r");      // the price offered
    run_store();
    EXPECT_GT(player->gold, 100000);
    EXPECT_EQ(pack_items(), 1);
    // The potion may join a stack already on the shelf, which leaves stock_count as it was, so its
    // kind is looked for as well.
    bool stocked = get_store(STORE_ALCHEMIST)->stock_count > stock_before;
    for (int k = 0; k < get_store(STORE_ALCHEMIST)->stock_count; k++) {
        stocked = stocked || get_store(STORE_ALCHEMIST)->stock[k].kind == potion.kind;
    }
    EXPECT_TRUE(stocked);
}

TEST_F(ShippedStoreScreens, TheHomeKeepsWhatIsDroppedThere)
{
    object_instance flasks = object_of(TVAL_FLASK, 0);
    for (int k = 1; k < game_limits->object_count; k++) {
        if (object_info[k].tval == TVAL_FLASK) init_object_from_kind(&flasks, k);
    }
    flasks.number = 5;
    ASSERT_GE(add_object_to_pack(&flasks), 0);
    stand_at(HOME_STORE);
    // Drops three of the five flasks: three lie at home, two stay in the pack, and no gold changes
    // hands.
    type("da3\r");
    type(ESCAPE);
    run_store();
    const store_record &home = *get_store(HOME_STORE);
    ASSERT_EQ(home.stock_count, 1);
    EXPECT_EQ(home.stock[0].kind, flasks.kind);
    EXPECT_EQ(home.stock[0].number, 3);
    EXPECT_EQ(pack_items(), 2);
    EXPECT_EQ(player->gold, 100000);

    // Back in later, it is still there and can be taken.
    type("ga\r");
    type(ESCAPE);
    run_store();
    EXPECT_EQ(pack_items(), 3);
    EXPECT_EQ(get_store(HOME_STORE)->stock[0].number, 2);
}

TEST_F(ShippedStoreScreens, OnlyTheLettersOfThePageShownChooseAnEntry)
{
    store_record &store = *get_store(STORE_WEAPONSMITH);
    ASSERT_GT(store.stock_count, STOCK_PAGE_LINES);
    select_store(STORE_WEAPONSMITH);
    store_page_top = 0;
    // "m" names entry 12, which is on the next page: refused, then ESC.
    type("m");
    type(ESCAPE);
    int slot = -1;
    EXPECT_FALSE(choose_stock_slot(&slot, "どの品物が欲しいんだい? "));
    EXPECT_TRUE(message_logged("無効なコマンドです！"));
    // On the second page "a" is entry 12.
    store_page_top = STOCK_PAGE_LINES;
    type("a");
    ASSERT_TRUE(choose_stock_slot(&slot, "どの品物が欲しいんだい? "));
    // The chosen slot is counted from the top of the page, so the page's top is added to get the
    // entry in the stock.
    EXPECT_EQ(slot + store_page_top, 12);
}

TEST_F(ShippedStoreScreens, SpaceTurnsThePagesAndComesBackToTheFirst)
{
    stand_at(STORE_WEAPONSMITH);
    const int count = get_store(STORE_WEAPONSMITH)->stock_count;
    ASSERT_GT(count, STOCK_PAGE_LINES);
    type(" ");
    run_store();
    EXPECT_EQ(store_page_top, STOCK_PAGE_LINES);
    EXPECT_TRUE(find_headless_text(screen, "(2ページ)"));
    screen->key_script.clear();
    screen_busy_count = 0;
    type("  ");
    run_store();
    // Entering again starts on the first page. Two spaces reach the third page if there is one,
    // otherwise they turn back to the first.
    EXPECT_EQ(store_page_top, count > 2 * STOCK_PAGE_LINES ? 2 * STOCK_PAGE_LINES : 0);
    screen->key_script.clear();
    screen_busy_count = 0;
    type("-");
    run_store();
    // From the first page "-" goes to the last one. Taking 1 off the count avoids an empty page:
    // with 24 entries, 23 / 12 * 12 = 12.
    EXPECT_EQ(store_page_top, (count - 1) / STOCK_PAGE_LINES * STOCK_PAGE_LINES);
}

TEST_F(ShippedStoreScreens, BuyingTheLastItemRestocksTheStore)
{
    store_record &store = *get_store(STORE_TEMPLE);
    // Only one entry of one item is left.
    while (store.stock_count > 1) {
        select_store(STORE_TEMPLE);
        // Works from the last entry down, so that removing it moves no other entry.
        change_stock_count(store.stock_count - 1, -255);
        remove_empty_stock_slot(store.stock_count - 1);
    }
    store.stock[0].number = 1;
    stand_at(STORE_TEMPLE);
    // With one item left no quantity is asked, so the single Enter accepts the price.
    type("pa\r");
    type(ESCAPE);
    run_store();
    EXPECT_EQ(pack_items(), 1);
    EXPECT_GE(store.stock_count, 6);
    // The store may be refilled by the same owner or change hands; either message will do.
    EXPECT_TRUE(message_logged("店主は新たな在庫を取り出した。") || message_logged("店主は引退した。"));
}

TEST_F(ShippedStoreScreens, ALockedStoreStaysShut)
{
    get_store(STORE_GENERAL)->closed_until = game_turn + 5000;
    stand_at(STORE_GENERAL);
    // Called without a script, because a locked door turns the player away before any key is read,
    // and without using a turn.
    enter_store();
    EXPECT_TRUE(message_logged("ドアに鍵がかかっている。"));
    EXPECT_EQ(player->energy_used, 0);
    lay_out_level({"###", "#@#", "###"});
    enter_store();
    EXPECT_TRUE(message_logged("ここには店がありません。"));
}

TEST_F(ShippedStoreScreens, TheGuildRefusesStoreCommandsAndShowsItsQuests)
{
    stand_at(GUILD_STORE);
    type("d");
    run_store();
    EXPECT_TRUE(message_logged("そのコマンドは冒険者ギルドの中では使えません。"));
    EXPECT_TRUE(find_headless_text(screen, "冒険者ギルドへようこそ"));
    // "v" shows the guild's services and back.
    screen->key_script.clear();
    screen_busy_count = 0;
    type("v");
    run_store();
    EXPECT_TRUE(find_headless_text(screen, "クエストを放棄する"));
    // The menu line has to be there again after the list of services is shown.
    EXPECT_TRUE(find_headless_text(screen, " v) クエストを確認する"));
}

TEST_F(ShippedStoreScreens, UnknownKeysAreRefusedInAStore)
{
    stand_at(STORE_GENERAL);
    type("Z");
    run_store();
    EXPECT_TRUE(message_logged("そのコマンドは店の中では使えません。"));
}

}  // namespace
