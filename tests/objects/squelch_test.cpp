// Squelch over the test data set: the quality test by row level and feeling (artifacts,
// inscriptions, quest items, ego squelch bits, judged quality), removal from the floor
// and the pack, the pile order and the deletion on arrival, and the autoinscription
// table: storing, replacing, the full table, stamping and the prompt.
#include "objects/squelch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/interned_strings.h"
#include "data/data_lookups.h"
#include "objects/floor_piles.h"
#include "objects/inventory.h"
#include "support/object_world.h"

namespace {

using object_world::data_set;

// The row of squelch_level that a dagger is judged by.
constexpr int SWORD_ROW = 0;
constexpr int EGO_KEENNESS = 1;

// Tests set levels, ego bits or kind settings directly and then call the squelch routines on
// handmade objects. The game runs on between tests, so levels, ego bits, pack and inscriptions are
// cleared before each one.
class Squelch : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::fixtures); }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        started_game::SetUp();
        std::memset(squelch_level, 0, sizeof squelch_level);
        std::memset(inventory, 0, sizeof inventory);
        autoinscription_table = autoinscription_table_record{};
        for (int e = 0; e < game_limits->ego_item_count; e++) ego_item_info[e].squelch = 0;
        // The player stands at row 1, column 2, with one free grid on each side for a second pile.
        lay_out_level({
            "#####",
            "#.@.#",
            "#####"});
    }

    void TearDown() override
    {
        std::memset(squelch_level, 0, sizeof squelch_level);
        std::memset(inventory, 0, sizeof inventory);
        autoinscription_table = autoinscription_table_record{};
        started_game::TearDown();
    }

    static object_instance dagger() { return object_of(TVAL_SWORD, 1); }

    // The default grid is the player's own, so an object put down without coordinates is
    // underfoot. Returns the object's index in object_list.
    static int put_on_floor(const object_instance &object, int y = 1, int x = 2)
    {
        return put_object_on_grid(y, x, &object);
    }

    // Sets both things kind squelching needs, awareness and the highest setting; either one alone
    // leaves the object where it is.
    static void set_kind_squelched(int kind, bool aware = true)
    {
        object_info[kind].aware = aware ? 1 : 0;
        object_info[kind].squelch = SQUELCH_SETTING_MAX;
    }

    static void keys(const char *text) { push_script_keys(screen, text); }
};

TEST_F(Squelch, EachLevelSquelchesItsFeelings)
{
    const int feelings[] = {0, 101, 102, 103, 104, 105, 106, 107, 108, 109};
    // For each level, the results for the feelings above (1 squelch, 0 keep).
    const struct {
        int level;
        int results[10];
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {0, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {2, {0, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {3, {0, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
        {4, {0, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const object_instance sword = dagger();
    for (const auto &c : cases) {
        squelch_level[SWORD_ROW] = static_cast<byte>(c.level);
        for (int i = 0; i < 10; i++) {
            // With false as the last argument the feeling alone decides and the object's own
            // bonuses are not judged.
            EXPECT_EQ(test_squelch_by_quality(&sword, feelings[i], false), c.results[i])
                << "level " << c.level << ", feeling " << feelings[i];
        }
    }
}

TEST_F(Squelch, ArtifactsInscriptionsAndQuestItemsAreSpared)
{
    // At this level even a dagger with no feeling goes, so whatever is spared below is spared by
    // its exemption alone. Each exemption is taken off again before the next is tried.
    squelch_level[SWORD_ROW] = SQUELCH_LEVEL_ALL;
    object_instance sword = dagger();
    EXPECT_EQ(test_squelch_by_quality(&sword, 0, false), SQUELCH_DESTROY_IT);
    sword.name1 = 10;
    EXPECT_EQ(test_squelch_by_quality(&sword, 0, false), SQUELCH_REFUSED);
    sword.name1 = 0;
    sword.inscription = intern_string("@w1");
    EXPECT_EQ(test_squelch_by_quality(&sword, 0, false), SQUELCH_REFUSED);
    sword.inscription = 0;
    sword.ident |= IDENT_QUEST_ITEM;
    // A quest item gives a plain keep, not a refusal, so it brings up no failure text.
    EXPECT_EQ(test_squelch_by_quality(&sword, 0, false), SQUELCH_KEEP);

    // Feeling 101 would be squelched at every level from 1 to 5, but a potion is judged by no row
    // at all.
    const object_instance potion = object_of(TVAL_POTION, 1);
    EXPECT_EQ(test_squelch_by_quality(&potion, 101, false), SQUELCH_KEEP) << "no row for potions";
}

TEST_F(Squelch, IdentifiedObjectsAreJudgedAndEgoBitsCount)
{
    squelch_level[SWORD_ROW] = SQUELCH_LEVEL_AVERAGE;
    object_instance sword = dagger();
    // With true the object itself is judged and the feeling passed in is ignored: 108 goes only at
    // level 5 when sensed, yet a dagger without bonuses counts as average.
    EXPECT_EQ(test_squelch_by_quality(&sword, 108, true), SQUELCH_DESTROY_IT) << "average when judged";
    sword.to_h = 3;
    // The reverse case: sensed, 105 would go from level 2 up, but the +3 to hit makes the dagger
    // good and it stays.
    EXPECT_EQ(test_squelch_by_quality(&sword, 105, true), SQUELCH_KEEP) << "good when judged";

    // A squelched ego type goes once identified, whatever its row says; sensing alone
    // never reads the bit.
    squelch_level[SWORD_ROW] = SQUELCH_LEVEL_NONE;
    ego_item_info[EGO_KEENNESS].squelch = 1;
    sword.name2 = EGO_KEENNESS;
    EXPECT_EQ(test_squelch_by_quality(&sword, 108, true), SQUELCH_DESTROY_IT);
    EXPECT_EQ(test_squelch_by_quality(&sword, 108, false), SQUELCH_KEEP);
    // An inscription wins over the ego bit too, which gives the player a way to protect a single
    // object.
    sword.inscription = intern_string("keep");
    EXPECT_EQ(test_squelch_by_quality(&sword, 108, true), SQUELCH_REFUSED);

    EXPECT_STREQ(describe_squelch_result(SQUELCH_DESTROY_IT), "(自動破壊)");
    EXPECT_STREQ(describe_squelch_result(SQUELCH_REFUSED), "(自動破壊失敗)");
    EXPECT_STREQ(describe_squelch_result(SQUELCH_KEEP), "");
}

TEST_F(Squelch, RemovalTakesTheWholeFloorObjectOrPackSlot)
{
    // A stack of five, to show that removal takes all of it and not one potion.
    object_instance arrows = object_of(TVAL_POTION, 1);
    arrows.number = 5;
    const int o = put_on_floor(arrows);
    ASSERT_GT(o, 0);
    // A negative item number means a floor object and zero or more a pack slot, hence -o. The two
    // calls that remove nothing come first, since o no longer names a live object after the third.
    EXPECT_FALSE(destroy_if_squelched(SQUELCH_REFUSED, -o, &object_list[o]));
    EXPECT_FALSE(destroy_if_squelched(SQUELCH_KEEP, -o, &object_list[o]));
    EXPECT_TRUE(destroy_if_squelched(SQUELCH_DESTROY_IT, -o, &object_list[o]));
    EXPECT_EQ(get_first_object_at_grid(1, 2), 0);

    const int slot = add_object_to_pack(&arrows);
    ASSERT_EQ(slot, 0);
    // Removal looks at the quest flag itself and does not rely on the result passed in, so a wrong
    // destroy result cannot cost the player the item.
    inventory[slot].ident |= IDENT_QUEST_ITEM;
    EXPECT_FALSE(destroy_if_squelched(SQUELCH_DESTROY_IT, slot, &inventory[slot])) << "never the quest item";
    inventory[slot].ident = 0;
    EXPECT_TRUE(destroy_if_squelched(SQUELCH_DESTROY_IT, slot, &inventory[slot]));
    // The slot must be emptied and the pack count lowered together, or the two would disagree.
    EXPECT_EQ(inventory[0].kind, 0);
    EXPECT_EQ(player->pack_count, 0);
}

TEST_F(Squelch, ArrivalDeletesSquelchedKindsAndPilesKeepThemLast)
{
    const object_instance potion = object_of(TVAL_POTION, 1);
    const object_instance food = object_of(TVAL_FOOD, 35);
    object_instance artifact = dagger();
    artifact.name1 = 10;
    object_instance quest = object_of(TVAL_CLOAK, 1);
    quest.ident |= IDENT_QUEST_ITEM;

    // Each object put down becomes the first of the pile.
    const int a = put_on_floor(potion);
    const int b = put_on_floor(food);
    const int c = put_on_floor(artifact);
    const int d = put_on_floor(quest);
    ASSERT_EQ(pile_at(1, 2), (std::vector<int>{d, c, b, a}));

    // Ordering goes by kind alone, so the artifact moves back along with the potion: d and b are
    // kept ones, c and a squelched, and each part keeps its order.
    set_kind_squelched(potion.kind);
    set_kind_squelched(artifact.kind);
    move_squelched_to_pile_end(1, 2);
    EXPECT_EQ(pile_at(1, 2), (std::vector<int>{d, b, c, a})) << "kept ones first, each part in its order";

    set_kind_squelched(food.kind);
    set_kind_squelched(quest.kind);
    // Deletion is stricter than ordering. All four kinds are now squelched, but only the food and
    // the potion go; the artifact and the quest item are spared one by one.
    delete_squelched_on_grid(1, 2);
    EXPECT_EQ(pile_at(1, 2), (std::vector<int>{d, c})) << "the quest item and the artifact stay";

    // A kind not yet aware is never squelched.
    const int e = put_on_floor(potion, 1, 3);
    // The potion kind still has the highest setting, so awareness alone makes the difference here.
    object_info[potion.kind].aware = 0;
    delete_squelched_on_grid(1, 3);
    EXPECT_EQ(pile_at(1, 3), std::vector<int>{e});
}

TEST_F(Squelch, TheAutoinscriptionTableHoldsOneTextPerKind)
{
    const int kind = kind_of(TVAL_POTION, 1);
    // Valid kinds run from 1 to object_count - 1, so both ends just outside the range are tried.
    EXPECT_FALSE(store_autoinscription_entry(0, "x"));
    EXPECT_FALSE(store_autoinscription_entry(game_limits->object_count, "x")) << "no such kind";
    EXPECT_TRUE(store_autoinscription_entry(kind, "@q1"));
    EXPECT_STREQ(get_autoinscription_text(kind), "@q1");
    EXPECT_TRUE(store_autoinscription_entry(kind, "@q2"));
    EXPECT_STREQ(get_autoinscription_text(kind), "@q2");
    // Storing again for the same kind replaces its text and adds no second entry.
    EXPECT_EQ(autoinscription_table.count, 1);
    // Storing an empty text removes the entry and still counts as success. The drop below then
    // finds nothing and returns false.
    EXPECT_TRUE(store_autoinscription_entry(kind, ""));
    EXPECT_EQ(lookup_autoinscription_slot(kind), -1);
    EXPECT_FALSE(drop_autoinscription_entry(kind));

    // The table holds 216 kinds; the 217th is refused, but a text can still change. The
    // test data set has fewer kinds, so entries are made by hand.
    for (int i = 0; i < AUTOINSCRIPTION_SLOTS; i++) {
        // The made-up kinds run from 1000 to 1215, beyond the real ones, so they cannot clash with
        // the two kinds used below.
        autoinscription_table.entries[i] = {static_cast<std::int16_t>(1000 + i), static_cast<std::int16_t>(intern_string("x"))};
    }
    // Entry 5 takes the real potion kind, so its text can be replaced while the table is full. The
    // count has to be set by hand because the entries were written directly.
    autoinscription_table.entries[5].kind = static_cast<std::int16_t>(kind);
    autoinscription_table.count = AUTOINSCRIPTION_SLOTS;
    const int other = kind_of(TVAL_FOOD, 35);
    EXPECT_FALSE(store_autoinscription_entry(other, "full"));
    EXPECT_TRUE(message_logged("銘(full)が追加できません。配列に空きがありません！"));
    EXPECT_TRUE(store_autoinscription_entry(kind, "changed"));
    EXPECT_STREQ(get_autoinscription_text(kind), "changed");
    EXPECT_TRUE(drop_autoinscription_entry(1000));
    // Kind 1000 was in entry 0, and dropping it closes the gap, so the entries in use stay
    // together at the front.
    EXPECT_EQ(autoinscription_table.entries[0].kind, 1001) << "the later entries move down";
}

TEST_F(Squelch, StampingInscribesAwareKindsOnce)
{
    const int kind = kind_of(TVAL_POTION, 1);
    object_instance potion = object_of(TVAL_POTION, 1);
    ASSERT_TRUE(store_autoinscription_entry(kind, "@q1"));
    EXPECT_FALSE(stamp_autoinscription(&potion)) << "the kind is not aware";
    object_info[kind].aware = 1;
    EXPECT_TRUE(stamp_autoinscription(&potion));
    EXPECT_STREQ(fetch_interned_string(potion.inscription), "@q1");
    // Stamping a second time must add no message either; otherwise the player would see the same
    // line whenever the pack is stamped again.
    const int said = count_messages();
    EXPECT_FALSE(stamp_autoinscription(&potion)) << "already inscribed so";
    EXPECT_EQ(count_messages(), said);

    potion.inscription = intern_string("old");
    EXPECT_TRUE(stamp_autoinscription(&potion)) << "a different inscription is replaced";
    EXPECT_STREQ(fetch_interned_string(potion.inscription), "@q1");
    // Message 0 is the newest. Only its ending is compared, as the object's name comes first, and
    // that name must still show the replaced inscription.
    const std::string last = fetch_message_text(0);
    EXPECT_EQ(last.substr(last.size() - std::string("に自動的に銘を刻んだ。").size()), "に自動的に銘を刻んだ。");
    EXPECT_NE(last.find("old"), std::string::npos) << "the name before the change";

    // The pack and the pile underfoot.
    potion.inscription = 0;
    add_object_to_pack(&potion);
    const int o = put_on_floor(potion);
    stamp_pack_inscriptions();
    stamp_floor_pile_inscriptions();
    EXPECT_STREQ(fetch_interned_string(inventory[0].inscription), "@q1");
    EXPECT_STREQ(fetch_interned_string(object_list[o].inscription), "@q1");
}

TEST_F(Squelch, ThePromptOffersTheOldTextAndAnEmptyAnswerRemovesIt)
{
    const int kind = kind_of(TVAL_POTION, 1);
    // No text is stored yet, so the prompt starts empty and the three characters become the whole
    // answer.
    keys("@q1\r");
    EXPECT_TRUE(prompt_autoinscription(kind));
    EXPECT_STREQ(get_autoinscription_text(kind), "@q1");
    // A changed text asks for two later updates: stamping the objects carried or underfoot, and
    // redrawing the pack window.
    EXPECT_TRUE(player->pending_notice & NOTICE_AUTOINSCRIBE);
    EXPECT_TRUE(player->pending_window & WINDOW_PACK);

    keys("\x1b");
    EXPECT_FALSE(prompt_autoinscription(kind));
    EXPECT_STREQ(get_autoinscription_text(kind), "@q1") << "ESC keeps it";

    keys("\r");
    EXPECT_TRUE(prompt_autoinscription(kind));
    EXPECT_STREQ(get_autoinscription_text(kind), "@q1") << "Enter keeps the text offered";

    // Three backspaces delete the offered @q1 one character at a time, so Enter sends an empty
    // answer.
    keys("\x08\x08\x08\r");
    EXPECT_TRUE(prompt_autoinscription(kind));
    // A kind without an entry gives a null pointer and not an empty string, so callers must test
    // for it before using the text.
    EXPECT_EQ(get_autoinscription_text(kind), nullptr) << "an empty answer removes it";
}

}  // namespace
