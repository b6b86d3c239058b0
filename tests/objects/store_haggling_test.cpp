// Haggling, headless with scripted offers: typed offers read safely (letters, huge and
// negative numbers refused with the game's message), counter-offers with the owner's
// remarks, the query for an offer past the owner's price, going back as an insult,
// the fourth final offer, auto-haggle prices both ways, the purse limit, bargains that
// end haggling, and insults that close the store.
#include <gtest/gtest.h>

#include <string>

#include "core/message_log.h"
#include "frontend/headless/headless_term.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "objects/store_haggling.h"
#include "objects/stores.h"
#include "support/object_world.h"
#include "world/world_state.h"

namespace {

using object_world::data_set;

// A test fills the owner, the goods and the key script, calls a haggling function, then checks the
// returned price, the message log and the store's counts. The game is started once for the whole
// suite, so SetUp puts the shared state back to known values. Race and charisma rates are set to
// 100 percent, so prices follow from the cost and the owner's percentages.
class ShippedHaggling : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    // The haggling code reaches this through current_owner, so a test can change a field right up
    // to the call, as later ones do with max_inflation and insult_max.
    shop_own_entry owner{};
    // Kind and cost as goods() found them just before it overwrote the cost in the shared
    // object_info table.
    std::vector<std::pair<int, std::int32_t>> saved_costs;

    void SetUp() override
    {
        started_game::SetUp();
        // Bargain and insult counts are compared with plain numbers such as 1, so they have to
        // start from a fresh store.
        for (int s = 0; s < STORE_COUNT; s++) reset_store(s);
        player->stat_index[STAT_CHR] = 15;   // 100 percent
        player->race_index = 0;
        option(OPT_auto_haggle, false);
        game_turn = 1000;
        select_store(STORE_GENERAL);
        owner = shop_own_entry{};
        owner.owner_race = 0;
        owner.max_cost = 30000;
        // Goods worth 1000 are first asked at 1000 * 170 / 100 = 1700, and the owner's final price
        // is 1000 * 108 / 100 = 1080. The expected prices below build on these two.
        owner.max_inflation = 170;
        owner.min_inflation = 108;
        owner.haggle_percent = 5;
        owner.insult_max = 10;
        // Set after select_store, so that this owner is in force whatever the selection put there.
        current_owner = &owner;
        cost_adj_info[0] = 100;   // the owner's race for the player's: list price
        screen->key_script.clear();
    }
    void TearDown() override
    {
        for (const auto &saved : saved_costs) object_info[saved.first].cost = saved.second;
        screen->key_script.clear();
        started_game::TearDown();
    }

    // A flask of oil made to be worth exactly cost.
    object_instance goods(int cost, int number = 1)
    {
        // 0 stands for not found yet, which also stops the loop at the first flask kind.
        int kind = 0;
        for (int k = 1; k < game_limits->object_count && !kind; k++) {
            if (object_info[k].tval == TVAL_FLASK) kind = k;
        }
        saved_costs.push_back({kind, object_info[kind].cost});
        object_info[kind].cost = cost;
        // Prices here are counted from the cost, so the kind is made aware and the object known;
        // an unidentified object need not be priced at its real cost.
        object_info[kind].aware = 1;
        object_instance object{};
        init_object_from_kind(&object, kind);
        object.ident |= IDENT_KNOWN;
        object.number = static_cast<byte>(number);
        return object;
    }

    // Keys join those already waiting, so several calls in a row script one dialogue.
    void type(const std::string &keys) { push_script_keys(screen, keys.c_str()); }

    // Starts an empty log, so that a later search cannot be satisfied by a message from an earlier
    // step.
    static void forget_messages()
    {
        release_message_log();
        allocate_message_log();
    }

    // Whether some logged message is one of the table's remarks, with amount in "$%s".
    static bool remark_logged(const remark_table &table, long amount = -1)
    {
        for (int i = 0; i < table.count; i++) {
            std::string text = table.texts[i];
            const std::size_t at = text.find("%s");
            if (at != std::string::npos) {
                // A remark that names a price cannot be matched without the amount, so it is
                // passed over.
                if (amount < 0) continue;
                // Replaces just the two characters of "%s" and keeps the "$" before them: with
                // 1500, "$%s" becomes "$1500".
                text.replace(at, 2, std::to_string(amount));
            }
            for (const std::string &logged : logged_messages()) {
                if (logged.find(text) != std::string::npos) return true;
            }
        }
        return false;
    }

    // For remarks whose amount the test does not know: the text before "$%s" is enough for a
    // match. A remark that starts with the amount has an empty head and is skipped, because an
    // empty string is found in any message.
    static bool any_remark_logged(const remark_table &table)
    {
        for (int i = 0; i < table.count; i++) {
            std::string text = table.texts[i];
            const std::size_t at = text.find("$%s");
            const std::string head = text.substr(0, at == std::string::npos ? text.size() : at);
            for (const std::string &logged : logged_messages()) {
                if (!head.empty() && logged.find(head) != std::string::npos) return true;
            }
        }
        return false;
    }
};

TEST_F(ShippedHaggling, MalformedOffersAreRefusedAndGoodOnesRead)
{
    struct reply_case {
        const char *reply;
        bool increments;
        bool is_final;
        bool accepted;
        std::int64_t offer;   // from 500 before the reply
    };
    const reply_case cases[] = {
        {"750", false, false, true, 750},
        {"  750", false, false, true, 750},
        {"750  ", false, false, true, 750},
        {"abc", false, false, false, 500},
        {"12abc", false, false, false, 500},
        {"7 5", false, false, false, 500},
        {"99999999999", false, false, false, 500},      // eleven digits
        {"2147483648", false, false, false, 500},       // past the price range
        {"2147483647", false, false, true, 2147483647},
        {"-50", false, false, false, 500},              // no counter-offer yet
        {"+50", false, false, false, 500},
        {"-50", true, false, true, 450},
        {"+50", true, false, true, 550},
        {"-600", true, false, false, 500},              // below nothing
        {"+2147483647", true, false, false, 500},       // past the range
        {"+", true, false, false, 500},
        {"", false, false, false, 500},
        {"", false, true, true, 1234},                  // accepts the final price
    };
    for (const reply_case &c : cases) {
        offer_increment_allowed = c.increments;
        // Without a last change to repeat, an empty reply has to be refused. The value is global,
        // so it is cleared before each case.
        last_offer_increment = 0;
        std::int64_t offer = 500;
        EXPECT_EQ(parse_offer_reply(c.reply, &offer, 1234, c.is_final), c.accepted) << "'" << c.reply << "'";
        EXPECT_EQ(offer, c.offer) << "'" << c.reply << "'";
    }
    // An empty reply repeats the last change once changes are allowed.
    offer_increment_allowed = true;
    std::int64_t offer = 500;
    // The change of 25 is remembered, so the empty reply adds it once more: 500 + 25 + 25 = 550.
    ASSERT_TRUE(parse_offer_reply("+25", &offer, 0, false));
    ASSERT_TRUE(parse_offer_reply("", &offer, 0, false));
    EXPECT_EQ(offer, 550);
}

TEST_F(ShippedHaggling, TheGameSaysWhatIsWrongWithAnOfferAndAsksAgain)
{
    forget_messages();
    // Three refusals in one dialogue: letters, a change while changes are not allowed, and too
    // many digits. read_offer keeps asking until 640, so one call uses up the four lines.
    type("abc\r");
    type("-20\r");
    type("99999999999\r");
    type("640\r");
    offer_increment_allowed = false;
    std::int64_t offer = 0;
    ASSERT_TRUE(read_offer("提示する金額? ", &offer, 0, false));
    EXPECT_EQ(offer, 640);
    int refusals = 0;
    // rfind from position 0 matches at the start of the message alone, so text after the refusal
    // does not matter.
    for (const std::string &text : logged_messages()) refusals += text.rfind("値がおかしいです。", 0) == 0;
    EXPECT_GE(refusals, 1);
}

TEST_F(ShippedHaggling, TheOwnerAnswersAnOfferWithACounterOffer)
{
    object_instance flask = goods(1000);
    forget_messages();
    type("500\r");
    std::int32_t price = 0;
    // True means that the script ran dry while the haggle still wanted a reply: the owner turned
    // down 500 and asked again.
    EXPECT_TRUE(run_until_script_exhausted([&] { haggle_purchase(&flask, &price); }));
    // The asking price came down from 1700 and is on row 1 with the last offer.
    const std::string row = read_wanted_row(1);
    EXPECT_NE(row.find("前回の提示金額: $500"), std::string::npos) << row;
    // The asking price follows a colon and two spaces; stol skips further padding and stops at the
    // first character that is no digit.
    const std::size_t at = row.find(":  ");
    ASSERT_NE(at, std::string::npos);
    const long asking = std::stol(row.substr(at + 3));
    EXPECT_LT(asking, 1700);
    // However far the asking price falls, it may not pass the final price of 1080.
    EXPECT_GE(asking, 1080);
    EXPECT_TRUE(remark_logged(purchase_counter_remarks[0], asking));
}

TEST_F(ShippedHaggling, AHaggleEndsWhenTheOfferMeetsTheAskingPrice)
{
    object_instance flask = goods(1000, 2);
    type("3400\r");   // the asking price for two: accepted at once
    std::int32_t price = 0;
    // False means a price was agreed, true that the haggle was broken off. The price covers the
    // whole stack: 2 * 1700 = 3400.
    EXPECT_FALSE(haggle_purchase(&flask, &price));
    EXPECT_EQ(price, 3400);
    // Paying the first asking price, well above the final 2160 for two, counts as a bad bargain
    // and leaves the object without a fixed price.
    EXPECT_EQ(get_store(STORE_GENERAL)->bad_bargains, 1);
    EXPECT_FALSE(flask.ident & IDENT_FIXED_PRICE);
}

TEST_F(ShippedHaggling, OfferingMoreThanAskedIsQueriedAndGoingBackIsAnInsult)
{
    object_instance flask = goods(1000);
    forget_messages();
    type("2000\r");   // more than 1700: the owner did not hear right
    type("600\r");
    type("400\r");    // lower than the last offer of 600
    std::int32_t price = 0;
    EXPECT_TRUE(run_until_script_exhausted([&] { haggle_purchase(&flask, &price); }));
    EXPECT_TRUE(any_remark_logged(what_remarks));
    EXPECT_TRUE(any_remark_logged(insult_warning_remarks[0]));
    EXPECT_GE(get_store(STORE_GENERAL)->insult_count, 1);
}

TEST_F(ShippedHaggling, TheFourthFinalOfferEndsTheHaggleWithAnInsult)
{
    owner.max_inflation = 110;   // asking 1100, final 1080
    // High enough that the store does not close over insults before the final offers run out.
    owner.insult_max = 200;
    object_instance flask = goods(1000);
    forget_messages();
    // Far more replies than the haggle needs. It has to end by itself, which the check for a
    // script that did not run dry proves.
    for (int i = 0; i < 200; i++) type("1000\r");
    std::int32_t price = 0;
    bool cancelled = false;
    ASSERT_FALSE(run_until_script_exhausted([&] { cancelled = haggle_purchase(&flask, &price); }));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(any_remark_logged(purchase_final_remarks));
    EXPECT_GE(get_store(STORE_GENERAL)->insult_count, 1);
}

TEST_F(ShippedHaggling, AutoHagglePaysATenthMoreAndGetsATenthLess)
{
    option(OPT_auto_haggle, true);
    object_instance flask = goods(1000);
    type("\r");
    std::int32_t price = 0;
    EXPECT_FALSE(haggle_purchase(&flask, &price));
    // The final price of 1080 plus a tenth of it: 1188, accepted with one Enter.
    EXPECT_EQ(price, 1080 + 108);
    // No bargain is counted and no fixed price is set.
    EXPECT_EQ(get_store(STORE_GENERAL)->good_bargains + get_store(STORE_GENERAL)->bad_bargains, 0);
    EXPECT_FALSE(flask.ident & IDENT_FIXED_PRICE);

    object_instance sold = goods(1000);
    type("\r");
    EXPECT_FALSE(haggle_sale(&sold, &price));
    // For a sale the owner's percentage works the other way: 400 - 108 - 200 = 92 percent, so 920,
    // and a tenth less leaves 828.
    const std::int32_t final = 1000 * (400 - 108 - 200) / 100;   // 920
    EXPECT_EQ(price, final - final / 10);

    // An owner who no longer haggles takes the plain final price.
    get_store(STORE_GENERAL)->good_bargains = BARGAIN_COUNT_LIMIT;
    type("\r");
    EXPECT_FALSE(haggle_purchase(&flask, &price));
    EXPECT_EQ(price, 1080);
}

TEST_F(ShippedHaggling, ASaleAtThePurseLimitIsSettledAtOnceForEachItem)
{
    // One item would bring 920 by the owner's rate, so a purse of 100 sets the price: 3 * 100 =
    // 300.
    owner.max_cost = 100;
    object_instance sold = goods(1000, 3);
    forget_messages();
    type("\r");
    std::int32_t price = 0;
    EXPECT_FALSE(haggle_sale(&sold, &price));
    EXPECT_EQ(price, 300);
    EXPECT_TRUE(message_logged("即座にこの金額にまとまった。"));
}

TEST_F(ShippedHaggling, ABuyAtTheFinalPriceFixesItAndGoodBargainsEndHaggling)
{
    owner.max_inflation = 109;   // asking 1090, final 1080: one offer brings the final price
    object_instance flask = goods(1000);
    type("1000\r");
    type("\r");   // the final price accepted
    std::int32_t price = 0;
    EXPECT_FALSE(haggle_purchase(&flask, &price));
    EXPECT_EQ(price, 1080);
    // haggle_purchase marks the object it was given, so the agreed price stays with that object.
    EXPECT_TRUE(flask.ident & IDENT_FIXED_PRICE);
    EXPECT_EQ(get_store(STORE_GENERAL)->good_bargains, 1);
    // A fixed price is not haggled over.
    object_instance fixed = goods(1000);
    fixed.ident |= IDENT_FIXED_PRICE;
    forget_messages();
    type("\r");
    EXPECT_FALSE(haggle_purchase(&fixed, &price));
    EXPECT_EQ(price, 1080);
    EXPECT_TRUE(message_logged("即座にこの金額にまとまった。"));

    struct skip_case {
        int good, bad;
        std::int32_t final;
        bool skipped;
    };
    // Dearer goods need more good bargains before haggling is skipped: 6 at a price of 10, 26 at
    // 1000, and one bad bargain undoes either. Prices below 10 are not haggled over even with no
    // bargains, and at BARGAIN_COUNT_LIMIT neither bad bargains nor price matter.
    const skip_case cases[] = {
        {0, 0, 9, true}, {0, 0, 10, false}, {6, 0, 10, true}, {6, 1, 10, false},
        {26, 0, 1000, true}, {26, 1, 1000, false}, {BARGAIN_COUNT_LIMIT, 9999, 1000000, true},
    };
    for (const skip_case &c : cases) {
        get_store(STORE_GENERAL)->good_bargains = static_cast<std::int16_t>(c.good);
        get_store(STORE_GENERAL)->bad_bargains = static_cast<std::int16_t>(c.bad);
        EXPECT_EQ(test_haggling_skipped(c.final), c.skipped) << c.good << "/" << c.bad << "/" << c.final;
    }
}

TEST_F(ShippedHaggling, TooManyInsultsCloseTheStoreForAWhile)
{
    // The third insult is the first to go past 2. It returns true, closes the store for 25001 to
    // 50000 turns and sets the count back to 0.
    owner.insult_max = 2;
    store_record &store = *get_store(STORE_GENERAL);
    forget_messages();
    EXPECT_FALSE(handle_store_insult());
    EXPECT_FALSE(handle_store_insult());
    EXPECT_TRUE(handle_store_insult());
    EXPECT_GE(store.closed_until, game_turn + 25001);
    EXPECT_LE(store.closed_until, game_turn + 50000);
    EXPECT_EQ(store.insult_count, 0);
    EXPECT_TRUE(any_remark_logged(angry_first_remarks[0]));
    EXPECT_TRUE(any_remark_logged(angry_second_remarks[0]));
    // Forgiving with no insults on record must not take the count below 0.
    forgive_store_insult();
    EXPECT_EQ(store.insult_count, 0);
}

TEST_F(ShippedHaggling, TheBlackMarketSpeaksItsOwnWords)
{
    select_store(BLACK_MARKET);
    // The selected store decides the wording: index 1 of these tables holds the black market's
    // remarks, index 0 those of the other stores tested here.
    current_owner = &owner;
    forget_messages();
    say_accept_comment();
    say_insult_warning();
    EXPECT_TRUE(any_remark_logged(accept_remarks[1]));
    EXPECT_TRUE(any_remark_logged(insult_warning_remarks[1]));
}

TEST_F(ShippedHaggling, SaleResultsByValueBeforeAndAfter)
{
    struct result_case {
        long price, after, before;
        int table;   // 0..3, -1 none
    };
    const result_case cases[] = {
        {100, 0, 50, 0}, {100, 50, 80, 1}, {100, 200, 150, 2}, {100, 700, 150, 3}, {100, 100, 100, -1},
    };
    for (const result_case &c : cases) {
        // any_remark_logged searches the whole log, so a remark from the case before would count
        // for this one.
        forget_messages();
        say_sale_result_comment(c.price, c.after, c.before);
        for (int t = 0; t < SALE_RESULT_TYPES; t++) {
            // Checks both ways: the expected table has a remark in the log and the others have
            // none. With -1 no table matches, so equal values must bring no remark.
            EXPECT_EQ(any_remark_logged(sale_result_remarks[t]), t == c.table) << c.after << "/" << c.before;
        }
    }
}

}  // namespace
