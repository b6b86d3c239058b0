// Store services over the shipped content: which store offers what, the prices by
// owner and charisma and by fame at the guild, the enchanting price that grows with
// the bonus and stops at +15 before any payment, the charged rod refused, the free
// abandoning of a quest that can lock the guild, fireproofing, and which weapons take
// a brand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/message_log.h"
#include "frontend/headless/headless_term.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "objects/objects_state.h"
#include "objects/store_services.h"
#include "objects/stores.h"
#include "support/object_world.h"
#include "world/world_state.h"

namespace {

using object_world::data_set;

// Tests enter a store with an owner of their own, put one object in the first pack slot and queue
// the replies, then call the service directly and compare gold, object and messages. The race rate
// and the charisma rate both start at 100 percent, so that services cost their base price.
class ShippedServices : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    shop_own_entry owner{};

    void SetUp() override
    {
        started_game::SetUp();
        for (int s = 0; s < STORE_COUNT; s++) reset_store(s);
        player->stat_index[STAT_CHR] = 15;   // 100 percent
        player->race_index = 0;
        player->gold = 1000000;
        option(OPT_quick_messages, false);
        game_turn = 500;
        owner = shop_own_entry{};
        owner.owner_race = 0;
        // The rate table belongs to the game that the whole suite shares, so the old value is kept
        // here and put back in TearDown.
        saved_adjust = cost_adj_info[0];
        cost_adj_info[0] = 100;
        for (int slot = 0; slot < INVENTORY_SLOTS; slot++) inventory[slot] = object_instance{};
        // A quest left from another test would change what abandoning does.
        clear_guild_quest();
        screen->key_script.clear();
    }
    void TearDown() override
    {
        cost_adj_info[0] = saved_adjust;
        for (int slot = 0; slot < INVENTORY_SLOTS; slot++) inventory[slot] = object_instance{};
        clear_guild_quest();
        screen->key_script.clear();
        started_game::TearDown();
    }
    byte saved_adjust = 100;

    void enter(int store)
    {
        select_store(store);
        // Set after select_store, so that prices are worked out with this owner whatever the
        // selection put there.
        current_owner = &owner;
    }

    void type(const std::string &keys) { push_script_keys(screen, keys.c_str()); }

    // A known object of the first kind of the class in pack slot 0.
    object_instance &carry(int tval)
    {
        for (int k = 1; k < game_limits->object_count; k++) {
            // Kinds with a light curse are passed over, so that the first plain kind of the class
            // is used.
            if (object_info[k].tval == tval && !(object_info[k].flags[2] & TR3_LIGHT_CURSE)) {
                // Builds the object anew in the slot, so a bonus or timeout from an earlier call
                // is gone.
                init_object_from_kind(&inventory[0], k);
                break;
            }
        }
        inventory[0].ident |= IDENT_KNOWN;
        object_info[inventory[0].kind].aware = 1;
        player->pack_count = 1;
        // The reference is to the pack slot itself, so changes made by a service show through it.
        return inventory[0];
    }
};

TEST_F(ShippedServices, EachStoreOffersItsOwnServices)
{
    const int expected[STORE_COUNT] = {0, 1, 4, 8, 2, 5, 0, 0, 3};
    for (int s = 0; s < STORE_COUNT; s++) {
        int count = 0;
        // A match adds 1, so this counts the table's entries for store s.
        for (const store_service_entry &service : store_service_table) count += service.store == s;
        EXPECT_EQ(count, expected[s]) << s;
        EXPECT_EQ(store_offers_services(s), expected[s] > 0) << s;
    }
}

TEST_F(ShippedServices, PricesFollowTheOwnerAndTheGuildsPricesFallWithFame)
{
    enter(STORE_MAGIC);
    EXPECT_EQ(compute_service_price(SERVICE_IDENTIFY), 75);   // 100 + 100 - 100 percent
    cost_adj_info[0] = 120;
    // 120 + 100 - 100 = 120 percent of 75.
    EXPECT_EQ(compute_service_price(SERVICE_IDENTIFY), 90);
    // A rate below the base costs nothing; it never wraps to a huge price.
    cost_adj_info[0] = 10;
    player->stat_index[STAT_CHR] = 35;   // 80 percent: 90 in all
    // 10 + 80 - 100 gives -10 percent, which has to end at 0.
    EXPECT_EQ(compute_service_price(SERVICE_FULLY_IDENTIFY), 0);
    player->stat_index[STAT_CHR] = 15;

    enter(GUILD_STORE);
    struct fame_case {
        int fame;
        std::int32_t price;
    };
    // Each point of fame takes off half a percent, here 7500, up to 100 points: at 99 it is
    // 1500000 - 742500 = 757500, and from 100 on half the price.
    const fame_case cases[] = {{0, 1500000}, {50, 1125000}, {99, 757500}, {100, 750000}, {300, 750000}};
    for (const fame_case &c : cases) {
        player->fame = static_cast<std::uint16_t>(c.fame);
        EXPECT_EQ(compute_service_price(SERVICE_MAKE_ARTIFACT), c.price) << c.fame;
    }
    player->fame = 0;
    EXPECT_EQ(compute_service_price(SERVICE_ABANDON_QUEST), 0);
}

TEST_F(ShippedServices, EnchantingCostsMoreForEachPointAndStopsAtFifteen)
{
    enter(STORE_WEAPONSMITH);
    const std::int32_t p = compute_service_price(SERVICE_ENCHANT_TO_HIT);
    ASSERT_EQ(p, 125);
    struct enchant_case {
        int bonus;
        std::int32_t cost;
    };
    // The price starts at 125 and each point of bonus adds four fifths of the price so far: 125,
    // 225, 405, 729.
    const enchant_case cases[] = {{0, 125}, {1, 125 + 100}, {2, 225 + 180}, {3, 405 + 324}};
    for (const enchant_case &c : cases) {
        object_instance &sword = carry(TVAL_SWORD);
        sword.to_h = static_cast<std::int16_t>(c.bonus);
        const std::int32_t gold = player->gold;
        // "a" chooses the object and "y" agrees to the price. The cases that are refused type just
        // "a", because they end before the price is put to the player.
        type("ay");
        perform_store_service(SERVICE_ENCHANT_TO_HIT);
        EXPECT_EQ(gold - player->gold, c.cost) << c.bonus;
        EXPECT_EQ(inventory[0].to_h, c.bonus + 1) << c.bonus;
    }
    object_instance &sword = carry(TVAL_SWORD);
    sword.to_h = 15;
    const std::int32_t gold = player->gold;
    type("a");
    perform_store_service(SERVICE_ENCHANT_TO_HIT);
    EXPECT_EQ(player->gold, gold);
    EXPECT_EQ(inventory[0].to_h, 15);
    bool refused = false;
    for (const std::string &text : logged_messages()) refused = refused || text.find("はこれ以上強化できません。") != std::string::npos;
    EXPECT_TRUE(refused);

    // Too little gold: nothing happens and nothing is paid.
    player->gold = 10;
    sword.to_h = 0;
    type("a");
    perform_store_service(SERVICE_ENCHANT_TO_HIT);
    EXPECT_EQ(player->gold, 10);
    EXPECT_TRUE(message_logged("$125 必要です。所持金が足りません。"));
}

TEST_F(ShippedServices, AChargedRodNeedsNoRecharge)
{
    enter(STORE_MAGIC);
    object_instance &rod = carry(TVAL_ROD);
    rod.timeout = 0;
    const std::int32_t gold = player->gold;
    type("a");
    perform_store_service(SERVICE_RECHARGE);
    EXPECT_EQ(player->gold, gold);
    bool refused = false;
    for (const std::string &text : logged_messages()) refused = refused || text.find("には魔力の充填は必要ありません！") != std::string::npos;
    EXPECT_TRUE(refused);

    // A charging rod is charged at once, for its remaining time.
    rod.timeout = 40;
    type("ay");
    perform_store_service(SERVICE_RECHARGE);
    EXPECT_EQ(inventory[0].timeout, 0);
    EXPECT_LT(player->gold, gold);
}

TEST_F(ShippedServices, TheWeaponBrandTakesOnlyKnownHaftedWeaponsPolearmsAndSwords)
{
    enter(STORE_WEAPONSMITH);
    struct brand_case {
        int tval;
        bool known;
        bool offered;
    };
    // A digger is refused although it is known, and a sword is refused when it is not: both the
    // class and the identification count.
    const brand_case cases[] = {{TVAL_DIGGER, true, false}, {TVAL_HAFTED, true, true}, {TVAL_POLEARM, true, true},
                                {TVAL_SWORD, true, true},   {TVAL_SWORD, false, false}};
    for (const brand_case &c : cases) {
        object_instance &weapon = carry(c.tval);
        if (!c.known) weapon.ident &= ~IDENT_KNOWN;
        const std::int32_t gold = player->gold;
        type("ay");
        perform_store_service(SERVICE_BRAND_WEAPON);
        // Compares two truths, so it fails both when an allowed weapon is refused and when a
        // barred one is taken. The gold check below works the same way.
        EXPECT_EQ(std::string(fetch_message_text(0)) == "属性を付与できるアイテムがない。", !c.offered) << c.tval << " " << c.known;
        EXPECT_EQ(player->gold < gold, c.offered) << c.tval << " " << c.known;
        // When nothing can be offered the "ay" stays unread, and it would answer the prompts of
        // the next case.
        screen->key_script.clear();
    }
}

TEST_F(ShippedServices, AbandoningAQuestIsFreeAndAtLowFameLocksTheGuild)
{
    enter(GUILD_STORE);
    type("");
    // Without a quest the service ends with a message and asks nothing, so no key is needed.
    perform_store_service(SERVICE_ABANDON_QUEST);
    EXPECT_FALSE(logged_messages().empty());
    EXPECT_NE(logged_messages().back().find("クエストを引き受けていません"), std::string::npos);

    player->fame = 4;
    ASSERT_TRUE(make_kill_quest(3));
    const std::int32_t gold = player->gold;
    // Agrees to give the quest up. The price is 0, but at a fame of 4 the guild shuts its door for
    // 10001 to 20000 turns.
    type("y");
    perform_store_service(SERVICE_ABANDON_QUEST);
    EXPECT_EQ(player->gold, gold);
    EXPECT_EQ(player->guild_quest_level, 0);
    const store_record &guild = *get_store(GUILD_STORE);
    EXPECT_GE(guild.closed_until, game_turn + 10001);
    EXPECT_LE(guild.closed_until, game_turn + 20000);

    // With more fame the guild stays open.
    get_store(GUILD_STORE)->closed_until = 0;
    player->fame = 30;
    ASSERT_TRUE(make_kill_quest(3));
    type("y");
    perform_store_service(SERVICE_ABANDON_QUEST);
    // The quest still costs fame, 18 of the 30, even when the guild stays open.
    EXPECT_EQ(player->fame, 12);
    EXPECT_EQ(get_store(GUILD_STORE)->closed_until, 0);
}

TEST_F(ShippedServices, FireproofingNeedsTheRealmsBookAndAFireproofEgo)
{
    enter(STORE_MAGIC);
    int realm = -1;
    for (int c = 0; c < game_limits->p_class_count; c++) {
        // Looks for a class that reads magic books, since the service depends on the player's
        // realm.
        if (p_class_info[c].spell_book == TVAL_MAGIC_BOOK) realm = c;
    }
    ASSERT_GE(realm, 0);
    player->class_index = static_cast<std::uint8_t>(realm);
    object_instance &book = carry(TVAL_MAGIC_BOOK);
    int ego = 0;
    // The ego item is found by its name in the data; 0 means that there is none, and the checks
    // that need it are left out.
    for (int e = 1; e < game_limits->ego_item_count && !ego; e++) {
        if (std::strstr(ego_item_names + ego_item_info[e].name, "Fireproof")) ego = e;
    }
    const std::int32_t gold = player->gold;
    type("ay");
    perform_store_service(SERVICE_FIREPROOF_MAGIC_BOOK);
    if (ego) {
        EXPECT_EQ(inventory[0].name2, ego);
        EXPECT_LT(player->gold, gold);
    }

    // Without the ego item in the file the service ends unpaid.
    book = inventory[0];
    // Takes the fireproofing off again, so that the book could be chosen a second time and the
    // missing ego item is the reason for the refusal.
    inventory[0].name2 = 0;
    const std::uint32_t saved_name = ego ? ego_item_info[ego].name : 0;
    // With its name offset at 0 the ego item cannot be found by name. The table is shared by the
    // suite, so the name is put back right after the call.
    if (ego) ego_item_info[ego].name = 0;
    const std::int32_t before = player->gold;
    type("ay");
    perform_store_service(SERVICE_FIREPROOF_MAGIC_BOOK);
    if (ego) ego_item_info[ego].name = saved_name;
    EXPECT_EQ(player->gold, before);
    EXPECT_EQ(inventory[0].name2, 0);

    // A book of the other realm cannot be read.
    player->class_index = 0;
    for (int c = 0; c < game_limits->p_class_count; c++) {
        // Picks a class with another kind of book, or with none, so the magic book in the pack is
        // one the player cannot read.
        if (p_class_info[c].spell_book != TVAL_MAGIC_BOOK) player->class_index = static_cast<std::uint8_t>(c);
    }
    perform_store_service(SERVICE_FIREPROOF_MAGIC_BOOK);
    EXPECT_TRUE(message_logged("あなたは魔法書が読めない！"));
}

TEST_F(ShippedServices, TheServiceListShowsEachServiceWithItsPrice)
{
    enter(STORE_TEMPLE);
    // The list depends on the selected store and its owner, so it is drawn after enter(). The row
    // of the first service has to show its price of 75 too, and the note on row 16 explains the
    // mark for prices that vary with the object.
    draw_service_list();
    EXPECT_NE(read_wanted_row(7).find("a) 致命傷を治癒する"), std::string::npos);
    EXPECT_NE(read_wanted_row(7).find("75"), std::string::npos);
    EXPECT_NE(read_wanted_row(16).find("[v] - 価格は選択するアイテムなどによって変化します。"), std::string::npos);
}

}  // namespace
