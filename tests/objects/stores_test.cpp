// Stores over the shipped content: prices by owner greed, race and charisma in one
// table, what each store buys, staples, stacking and the two sort orders, the home's
// two capacities, and turnover: many turnovers keep every store within its limits and
// in order, staples stay, a new owner marks the stock down, and a store that can make
// nothing still finishes its turnover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "data/flag_bits.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "objects/stores.h"
#include "support/object_world.h"

namespace {

using object_world::data_set;

// Fixture for the store tests. The game content is loaded once for the whole suite, so the kind
// and race tables outlive a single test, while SetUp gives each test the same level 10 character
// of race 0 and freshly reset stores. A change to a shared table therefore reaches the tests that
// run later unless it is undone.
class ShippedStores : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        // The base setup comes first, so that the level, race and charisma set below are the ones
        // the tests see.
        started_game::SetUp();
        player->level = 10;
        player->race_index = 0;
        player->stat_index[STAT_CHR] = CHR_ROW_100;
        // Every store is reset, the home and the black market too, because the tests count entries
        // and expect to begin without stock left by another test.
        for (int s = 0; s < STORE_COUNT; s++) reset_store(s);
    }

    // Row numbers in the charisma price table; the number in each name is the percentage that row
    // gives. With greed 108, for instance, the 130 row turns a value of 1000 into a price of 1380,
    // thirty points more than the 100 row.
    static constexpr int CHR_ROW_130 = 0;
    static constexpr int CHR_ROW_100 = 15;
    static constexpr int CHR_ROW_80 = 35;

    // An aware, known object of a kind made to cost exactly cost.
    object_instance priced_object(int tval, int sval, int cost)
    {
        const int kind = kind_of(tval, sval);
        saved_costs.push_back({kind, object_info[kind].cost});
        // The cost belongs to the kind and not to the object, so a second call for the same kind
        // also reprices the objects made by the first.
        object_info[kind].cost = cost;
        object_info[kind].aware = 1;
        object_instance object = object_of(tval, sval);
        object.ident |= IDENT_KNOWN;
        return object;
    }

    void TearDown() override
    {
        for (const auto &saved : saved_costs) object_info[saved.first].cost = saved.second;
        started_game::TearDown();
    }

    std::vector<std::pair<int, std::int32_t>> saved_costs;

    // The first kind of the class that is not cursed and is worth something as made
    // (a kind with an armour penalty, like rusty mail, is worth nothing to a store).
    static int first_sval_of(int tval)
    {
        // Kind 0 stands for no object, so the search starts at 1. It follows table order, which
        // need not be the order of the sub-kinds.
        for (int k = 1; k < game_limits->object_count; k++) {
            if (object_info[k].tval == tval && !(object_info[k].flags[2] & TR3_LIGHT_CURSE) && object_info[k].to_a >= 0)
                return object_info[k].sval;
        }
        // No kind of the class passed both tests; -1 is not a sub-kind a caller can use.
        return -1;
    }
    // Finds a kind that differs from the one first_sval_of returns, for tests that need two kinds
    // of one class. Curses are ruled out again, but the armour penalty is not looked at here.
    static int second_sval_of(int tval)
    {
        const int first = first_sval_of(tval);
        for (int k = 1; k < game_limits->object_count; k++) {
            if (object_info[k].tval == tval && object_info[k].sval != first &&
                !(object_info[k].flags[2] & TR3_LIGHT_CURSE))
                return object_info[k].sval;
        }
        return -1;
    }
};

// Each row sets one owner race percentage and one charisma row, makes a potion of the wanted value
// and compares the price. Greed goes in as an argument, so the owner made here needs nothing but a
// race.
TEST_F(ShippedStores, PricesFollowGreedRaceAndCharismaBothWays)
{
    struct price_case {
        const char *what;
        int store;
        int greed;
        int race_percent;   // the owner's race for the player's race
        int chr_row;
        // True when the player sells to the store, false when the player buys from it.
        bool store_buys;
        std::int32_t value;
        std::int32_t price;
    };
    // The rows fit a sum of percentages. When the store sells, greed, race and charisma add up and
    // 200 comes off, with 100 as the floor: 108 + 120 + 100 - 200 = 128, so 1000 costs 1280. When
    // it buys, the sum is taken from 400, with 100 as the ceiling: 400 - 170 - 100 - 100 = 30, so
    // it pays 300. Rounding adds a half: 5 at 108 percent is 5.4 and gives 5.
    const price_case cases[] = {
        {"asking price", 0, 170, 100, CHR_ROW_100, false, 1000, 1700},
        {"final price", 0, 108, 100, CHR_ROW_100, false, 1000, 1080},
        {"a disliked race pays more", 0, 108, 120, CHR_ROW_100, false, 1000, 1280},
        {"low charisma pays more", 0, 108, 100, CHR_ROW_130, false, 1000, 1380},
        {"high charisma never pays below the value", 0, 100, 100, CHR_ROW_80, false, 1000, 1000},
        {"the black market doubles", BLACK_MARKET, 108, 100, CHR_ROW_100, false, 1000, 2160},
        {"the owner buys at a loss to the player", 0, 170, 100, CHR_ROW_100, true, 1000, 300},
        {"the best the owner pays is the value", 0, 100, 100, CHR_ROW_80, true, 1000, 1000},
        {"the black market halves what it pays", BLACK_MARKET, 170, 100, CHR_ROW_100, true, 1001, 150},
        {"a greedy owner still pays 1", 0, 250, 130, CHR_ROW_130, true, 1000, 1},
        {"rounding to the nearest", 0, 108, 100, CHR_ROW_100, false, 5, 5},
        {"worth nothing", 0, 170, 100, CHR_ROW_100, false, 0, 0},
        {"never below 1", 0, 100, 100, CHR_ROW_100, true, 1, 1},
    };
    // The adjustment table is one flat array with a row of this many entries for each owner race,
    // indexed by the player's race within the row.
    const int races = game_limits->p_race_count;
    for (const price_case &c : cases) {
        shop_own_entry owner{};
        owner.owner_race = 1;
        select_store(c.store);
        // Set after select_store, so that the owner made above is the one whose race the price
        // uses.
        current_owner = &owner;
        const byte saved = cost_adj_info[1 * races + 0];
        // Owner race 1 against player race 0, the pair chosen by owner_race above and by
        // race_index in SetUp. The entry is shared content, hence the saved copy.
        cost_adj_info[1 * races + 0] = static_cast<byte>(c.race_percent);
        player->stat_index[STAT_CHR] = static_cast<std::int16_t>(c.chr_row);
        const object_instance object = priced_object(TVAL_POTION, first_sval_of(TVAL_POTION), c.value);
        // The value is checked on its own first, so that a wrong value is not mistaken for a wrong
        // price.
        ASSERT_EQ(compute_object_value(&object), c.value) << c.what;
        EXPECT_EQ(compute_store_price(&object, c.greed, c.store_buys), c.price) << c.what;
        cost_adj_info[1 * races + 0] = saved;
    }
}

// Every class is offered to every store, so a store missing from a row must refuse the class just
// as surely as a listed one must take it.
TEST_F(ShippedStores, EachStoreBuysItsOwnClassesAndTheHomeTakesAnything)
{
    struct buy_case {
        int tval;
        std::set<int> stores;   // besides the black market and the home
    };
    const buy_case cases[] = {
        {TVAL_FOOD, {STORE_GENERAL}},
        {TVAL_ARROW, {STORE_GENERAL, STORE_WEAPONSMITH}},
        {TVAL_DIGGER, {STORE_GENERAL, STORE_WEAPONSMITH}},
        {TVAL_CLOAK, {STORE_GENERAL, STORE_ARMOURY}},
        {TVAL_HARD_ARMOR, {STORE_ARMOURY}},
        {TVAL_SWORD, {STORE_WEAPONSMITH}},
        {TVAL_HAFTED, {STORE_WEAPONSMITH, STORE_TEMPLE}},
        {TVAL_POTION, {STORE_TEMPLE, STORE_ALCHEMIST, STORE_MAGIC}},
        {TVAL_SCROLL, {STORE_TEMPLE, STORE_ALCHEMIST, STORE_MAGIC}},
        {TVAL_WAND, {STORE_MAGIC}},
        {TVAL_RING, {STORE_MAGIC}},
        {TVAL_PRAYER_BOOK, {STORE_TEMPLE}},
        {TVAL_MAGIC_BOOK, {STORE_MAGIC}},
    };
    for (const buy_case &c : cases) {
        // A high cost, so that a refusal can only come from the class and not from the object
        // being worthless.
        const object_instance object = priced_object(c.tval, first_sval_of(c.tval), 5000);
        for (int s = 0; s < STORE_COUNT; s++) {
            const bool expected = c.stores.count(s) || s == BLACK_MARKET || s == HOME_STORE;
            EXPECT_EQ(store_will_buy(s, &object), expected) << "tval " << c.tval << " store " << s;
        }
    }
    // Worthless goods only go home.
    const object_instance junk = priced_object(TVAL_POTION, first_sval_of(TVAL_POTION), 0);
    // The alchemist and the black market took this same potion kind at 5000 in the loop above, so
    // the value of 0 is the only reason left to refuse it.
    EXPECT_FALSE(store_will_buy(STORE_ALCHEMIST, &junk));
    EXPECT_FALSE(store_will_buy(BLACK_MARKET, &junk));
    EXPECT_TRUE(store_will_buy(HOME_STORE, &junk));
}

// Checks which differences keep two stacks apart and what a merge does with charges when the
// joined stack is over the limit.
TEST_F(ShippedStores, StoreStacksTakeChargesButNotOtherDifferences)
{
    object_instance wand = priced_object(TVAL_WAND, first_sval_of(TVAL_WAND), 200);
    object_instance other = wand;
    wand.pval = 5;
    other.pval = 9;
    EXPECT_TRUE(can_stack_in_store(&wand, &other));
    wand.number = 60;
    other.number = 60;
    merge_store_stacks(&wand, &other);
    EXPECT_EQ(wand.number, STOCK_STACK_LIMIT);
    // Together the stacks hold 120 wands with 14 charges, and 99 wands stay. The charges are
    // scaled by 99 / 120, which integer division brings to 11.
    EXPECT_EQ(wand.pval, 14 * 99 / 120);   // the charges of the items lost go with them

    object_instance arrows = priced_object(TVAL_ARROW, first_sval_of(TVAL_ARROW), 1);
    object_instance balanced = arrows;
    // Flipping the bit makes the two stacks differ whichever way the flag stood before.
    balanced.ident ^= IDENT_PERFECT_BALANCE;
    EXPECT_FALSE(can_stack_in_store(&arrows, &balanced));
    object_instance marked = arrows;
    marked.discount = 25;
    EXPECT_FALSE(can_stack_in_store(&arrows, &marked));
    // The same object passed twice is refused, although nothing about it differs: an entry must
    // not be merged into itself.
    EXPECT_FALSE(can_stack_in_store(&arrows, &arrows));
    object_instance sharper = arrows;
    sharper.to_h = 3;
    EXPECT_FALSE(can_stack_in_store(&arrows, &sharper));

    object_instance rod = priced_object(TVAL_ROD, first_sval_of(TVAL_ROD), 500);
    const int per_rod = object_info[rod.kind].pval;
    rod.number = 80;
    // For rods pval holds the recharge time of the whole stack, so it has to grow with the number,
    // here 80 times the time of one.
    rod.pval = static_cast<std::int16_t>(80 * per_rod);
    object_instance more = rod;
    more.number = 30;
    more.pval = static_cast<std::int16_t>(30 * per_rod);
    // The merge is checked only if the store lets these rods stack. 80 and 30 make 110, so 11 rods
    // are lost, and their share of the recharge time goes with them.
    if (can_stack_in_store(&rod, &more)) {
        merge_store_stacks(&rod, &more);
        EXPECT_EQ(rod.number, 99);
        EXPECT_EQ(rod.pval, 99 * per_rod);   // recharge time follows the rods kept
    }
}

// insert_into_store returns the slot used. The ring goes to 0, the potion pushes it to 1, and the
// wand then lands between them at 1. The costs are 50, 100 and 300 in the final order, so a sort
// by falling price would put the ring first and fail.
TEST_F(ShippedStores, StockIsKeptInTheStoresOrder)
{
    select_store(STORE_MAGIC);
    const object_instance wand = priced_object(TVAL_WAND, first_sval_of(TVAL_WAND), 100);
    const object_instance ring = priced_object(TVAL_RING, first_sval_of(TVAL_RING), 300);
    const object_instance potion = priced_object(TVAL_POTION, first_sval_of(TVAL_POTION), 50);
    EXPECT_EQ(insert_into_store(&ring), 0);
    EXPECT_EQ(insert_into_store(&potion), 0);   // higher classes first
    EXPECT_EQ(insert_into_store(&wand), 1);
    // A reference to the live record, so the checks after the next insertion see the changed stack
    // and not a copy.
    const store_record &magic = *get_store(STORE_MAGIC);
    ASSERT_EQ(magic.stock_count, 3);
    EXPECT_EQ(magic.stock[0].tval, TVAL_POTION);
    EXPECT_EQ(magic.stock[1].tval, TVAL_WAND);
    EXPECT_EQ(magic.stock[2].tval, TVAL_RING);
    // The same again joins its stack; an inscription and a feeling never go in.
    object_instance again = potion;
    again.inscription = 5;
    again.discount = OBJECT_FEELING_AVERAGE;
    // The inscription and the feeling do not stop the potion from joining its stack, and the slot
    // returned is that of the stack it joined.
    EXPECT_EQ(insert_into_store(&again), 0);
    EXPECT_EQ(magic.stock[0].number, 2);
    EXPECT_EQ(magic.stock[0].inscription, 0);
    EXPECT_EQ(magic.stock[0].discount, 0);
    const object_instance worthless = priced_object(TVAL_SCROLL, first_sval_of(TVAL_SCROLL), 0);
    EXPECT_EQ(insert_into_store(&worthless), -1);
}

// Offers thirty different kinds to the home, more than it takes without the option, so that the
// last ones meet a full home. has_room_in_store and insert_into_home must agree on each of them.
TEST_F(ShippedStores, TheHomeHoldsTwentyFourUnlessPoweredUp)
{
    option(OPT_powerup_home, false);
    select_store(HOME_STORE);
    int added = 0;
    for (int k = 1; k < game_limits->object_count && added < 30; k++) {
        const object_entry &kind = object_info[k];
        if (kind.tval == 0 || kind.tval == TVAL_GOLD || kind.tval == TVAL_CHEST) continue;
        object_instance object{};
        init_object_from_kind(&object, k);
        if (has_room_in_store(&object)) {
            ASSERT_GE(insert_into_home(&object), 0);
        } else {
            EXPECT_EQ(insert_into_home(&object), -1);
        }
        // Counts the kinds tried and not the ones stored; the loop would not end at thirty tries
        // if refused objects were left out.
        added++;
    }
    EXPECT_EQ(get_store(HOME_STORE)->stock_count, HOME_PLAIN_CAPACITY);
    option(OPT_powerup_home, true);
    EXPECT_EQ(get_usable_stock_capacity(HOME_STORE), HOME_STOCK_CAPACITY);
    object_instance late = object_of(TVAL_FLASK, first_sval_of(TVAL_FLASK));
    late.number = 1;
    // The home is still full by the old limit here; turning the option on is enough to make room,
    // without a reset.
    EXPECT_TRUE(has_room_in_store(&late));
}

// The four objects go in as potion, unknown ring, known ring and book, and must come out as book,
// potion, known ring and unknown ring, so the order of arrival cannot pass for the sorted one.
TEST_F(ShippedStores, TheHomePutsTheRealmBooksFirstAndUnknownKindsLast)
{
    select_store(HOME_STORE);
    // Ends on the last class that has a spell book, which gives the player a realm whose books the
    // home can put first.
    for (int c = 0; c < game_limits->p_class_count; c++) {
        if (p_class_info[c].spell_book != 0) player->class_index = static_cast<std::uint8_t>(c);
    }
    const int realm = p_class_info[player->class_index].spell_book;
    ASSERT_NE(realm, 0);
    const object_instance potion = priced_object(TVAL_POTION, first_sval_of(TVAL_POTION), 20);
    object_instance unknown_ring = object_of(TVAL_RING, first_sval_of(TVAL_RING));
    object_info[unknown_ring.kind].aware = 0;
    // Awareness belongs to the kind, so the known ring has to be of another kind than the one just
    // made unknown.
    const object_instance known_ring = priced_object(TVAL_RING, second_sval_of(TVAL_RING), 20);
    const object_instance book = priced_object(realm, 0, 25);
    insert_into_home(&potion);
    insert_into_home(&unknown_ring);
    insert_into_home(&known_ring);
    insert_into_home(&book);
    const store_record &home = *get_store(HOME_STORE);
    ASSERT_EQ(home.stock_count, 4);
    EXPECT_EQ(home.stock[0].tval, realm);
    EXPECT_EQ(home.stock[1].tval, TVAL_POTION);   // higher classes first
    EXPECT_EQ(home.stock[2].kind, known_ring.kind);
    EXPECT_EQ(home.stock[3].kind, unknown_ring.kind);
}

// Every entry of every stocked store, checked after each turnover.
void check_store_invariants(int s)
{
    const store_record &store = *get_store(s);
    // One slot must stay free at all times. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_LE(store.stock_count, STORE_STOCK_CAPACITY - 1) << s;
    for (int k = 0; k < store.stock_count; k++) {
        const object_instance &entry = store.stock[k];
        ASSERT_NE(entry.kind, 0) << s << ":" << k;
        EXPECT_GE(entry.number, 1) << s << ":" << k;
        EXPECT_LE(entry.number, STOCK_STACK_LIMIT) << s << ":" << k;
        EXPECT_EQ(entry.inscription, 0);
        // The discount field also carries feelings, from OBJECT_FEELING_FIRST upwards; goods on
        // sale may hold only a real discount.
        EXPECT_LT(entry.discount, OBJECT_FEELING_FIRST);
        if (k > 0) {
            const object_instance &before = store.stock[k - 1];
            // Classes run from high to low, and sub-kinds within a class from low to high. Equal
            // neighbours are allowed, since two stacks of one kind may differ in other ways.
            EXPECT_TRUE(before.tval > entry.tval || (before.tval == entry.tval && before.sval <= entry.sval))
                << s << ":" << k;
        }
    }
    // Slots past the count must be empty, so that nothing left behind by a removal can be taken
    // for stock.
    for (int k = store.stock_count; k < store.stock_capacity; k++) EXPECT_EQ(store.stock[k].kind, 0) << s;
}

TEST_F(ShippedStores, TurnoverKeepsEveryStoreWithinItsStockLimits)
{
    std::set<int> kinds_seen[STORES_WITH_STOCK];
    for (int s = 0; s < STORES_WITH_STOCK; s++) {
        // Ten turnovers fill the store from empty before the limits are checked.
        for (int turn = 0; turn < 10; turn++) turn_over_store(s);
        for (int turn = 0; turn < 100; turn++) {
            const int before = get_store(s)->stock_count;
            turn_over_store(s);
            check_store_invariants(s);
            const int after = get_store(s)->stock_count;
            // A turnover may not take a store below 6 entries, but one that was already lower need
            // only not shrink: from 15 it may fall to 6, from 4 only to 4.
            EXPECT_GE(after, std::min(before, 6)) << s;
            EXPECT_LE(after, 18) << s;
            for (int k = 0; k < after; k++) kinds_seen[s].insert(get_store(s)->stock[k].kind);
        }
        EXPECT_GT(kinds_seen[s].size(), 6u) << "store " << s << " never changes its goods";
    }
    // Making goods uses the same global level, mode and rating as making dungeon objects, so a
    // turnover has to leave them as the dungeon expects.
    EXPECT_EQ(object_level, player->dungeon_level);
    EXPECT_EQ(object_generation_mode, OBJECT_MODE_DUNGEON);
    EXPECT_EQ(level_rating, 0);
}

TEST_F(ShippedStores, TheBlackMarketSellsNothingTheShopsStock)
{
    for (int s = 0; s < STORES_WITH_STOCK; s++) {
        for (int turn = 0; turn < 10; turn++) turn_over_store(s);
    }
    const store_record &market = *get_store(BLACK_MARKET);
    for (int k = 0; k < market.stock_count; k++) {
        EXPECT_FALSE(is_normal_store_kind(&market.stock[k])) << k;
        object_instance undiscounted = market.stock[k];
        // The minimum of 10 applies before any markdown. A discount lowers the value, so it is
        // cleared on a copy and the stock itself stays untouched.
        undiscounted.discount = 0;
        EXPECT_GE(compute_object_value(&undiscounted), 10);
    }
}

TEST_F(ShippedStores, StaplesOfSixtyOrFewerAreNeverSoldOff)
{
    select_store(STORE_GENERAL);
    object_instance flasks = priced_object(TVAL_FLASK, first_sval_of(TVAL_FLASK), 3);
    flasks.number = 60;
    ASSERT_TRUE(is_store_staple(&flasks, STORE_GENERAL));
    insert_into_store(&flasks);
    // Many calls, so that a rule that spares the staple only some of the time would show.
    for (int i = 0; i < 200; i++) sell_off_store_item(STORE_GENERAL);
    ASSERT_EQ(get_store(STORE_GENERAL)->stock_count, 1);
    EXPECT_EQ(get_store(STORE_GENERAL)->stock[0].number, 60);

    // A non-staple entry can go whole.
    object_instance cloak = priced_object(TVAL_CLOAK, first_sval_of(TVAL_CLOAK), 50);
    cloak.discount = 10;   // marked down: no staple
    cloak.number = 1;
    insert_into_store(&cloak);
    // One call need not remove the cloak, so the loop goes on until it is gone, with 200 calls as
    // the bound.
    for (int i = 0; i < 200 && get_store(STORE_GENERAL)->stock_count > 1; i++) sell_off_store_item(STORE_GENERAL);
    EXPECT_EQ(get_store(STORE_GENERAL)->stock_count, 1);
}

TEST_F(ShippedStores, ANewOwnerMarksDownAllButTheStaples)
{
    for (int turn = 0; turn < 10; turn++) turn_over_store(STORE_GENERAL);
    store_record &store = *get_store(STORE_GENERAL);
    // The counters and the fixed price mark get values they would not have after a change of
    // owner, so that the checks below can tell a reset from a field that was clear all along.
    store.good_bargains = 9;
    store.closed_until = 12345;
    for (int k = 0; k < store.stock_count; k++) store.stock[k].ident |= IDENT_FIXED_PRICE;
    const int old_owner = store.owner;
    // Copied beforehand because the change of owner edits the stock in place, and a markdown
    // itself makes an entry stop being a staple.
    std::vector<object_instance> before(store.stock, store.stock + store.stock_count);
    replace_store_owner(STORE_GENERAL);
    EXPECT_NE(store.owner, old_owner);
    EXPECT_EQ(store.good_bargains, 0);
    EXPECT_EQ(store.closed_until, 0);
    for (int k = 0; k < store.stock_count; k++) {
        const bool staple = is_store_staple(&before[k], STORE_GENERAL);
        // A staple keeps its discount. Other goods keep one they already have, so 25 stays 25, and
        // get 40 only if they had none.
        EXPECT_EQ(store.stock[k].discount, staple ? before[k].discount : (before[k].discount ? before[k].discount : 40));
        EXPECT_EQ((store.stock[k].ident & IDENT_FIXED_PRICE) != 0, staple);
    }
    // The home and the guild keep their owners.
    const int home_owner = get_store(HOME_STORE)->owner;
    replace_store_owner(HOME_STORE);
    EXPECT_EQ(get_store(HOME_STORE)->owner, home_owner);
}

TEST_F(ShippedStores, AStoreThatCanMakeNothingStillFinishesItsTurnover)
{
    std::vector<std::int32_t> costs(game_limits->object_count);
    for (int k = 0; k < game_limits->object_count; k++) {
        costs[k] = object_info[k].cost;
        // With every cost at 0 whatever the store makes is worthless and insert_into_store refuses
        // it, so a turnover that waited for a certain number of goods would never return.
        object_info[k].cost = 0;
    }
    for (int s = 0; s < STORES_WITH_STOCK; s++) turn_over_store(s);
    // The costs go back before the checks, so the shared content is whole again whatever they
    // find.
    for (int k = 0; k < game_limits->object_count; k++) object_info[k].cost = costs[k];
    for (int s = 0; s < STORES_WITH_STOCK; s++) EXPECT_EQ(get_store(s)->stock_count, 0) << s;
}

}  // namespace
