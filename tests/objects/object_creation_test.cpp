// Object creation over the test data set (its thin content shows the bounded loops and
// the rules one by one) and over the shipped content (every depth from 0 to 100 makes
// what each drop type asks for, dragon armour always has its ego): the kind draw and its
// filters, the magic levels, ego items, artifacts, class enchantments, charges, chests
// and gold, and the same objects from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "objects/floor_piles.h"
#include "objects/object_creation.h"
#include "objects/random_artifacts.h"
#include "support/object_world.h"

namespace {

using object_world::data_set;

// Record numbers in the test data set: the EGO_ values are compared with name2 and index
// ego_item_info, the ARTIFACT_ values are compared with name1 and index artifact_info. They mean
// nothing for the shipped content, whose tests work with tvals and game_limits instead.
constexpr int EGO_KEENNESS = 1;
constexpr int EGO_ILL_OMEN = 2;       // cursed
constexpr int EGO_VERDANT_WYRM = 3;   // every dragon scale mail of the test data from level 0
constexpr int ARTIFACT_LAMP = 1;      // special
constexpr int ARTIFACT_NEEDLE = 10;   // a dagger, rarity 8, level 5
constexpr int ARTIFACT_WANDERER = 11;

// The data set is loaded once for the whole suite, so a test that edits a record in object_info or
// ego_item_info has to put the old value back itself, or later tests would run on the changed
// record.
class ObjectCreation : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::fixtures); }
    static void TearDownTestSuite() { stop_game(); }
};

// A suite of its own, because the content is chosen when a suite starts and cannot differ from
// test to test within one.
class ShippedObjectCreation : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    // The kinds a drop type admits that have an allocation row at or below the depth.
    static std::set<int> candidate_tvals(int drop_type, int depth)
    {
        // The answer of test_kind_for_drop_type can depend on object_level, as the cases for drop
        // type 2 show, so a caller sets the depth before asking for candidates.
        std::set<int> tvals;
        for (int i = 0; i < kind_allocation_count; i++) {
            const allocation_entry &row = kind_allocation_table[i];
            // Stopping here relies on the rows being sorted by rising level. A shallow row placed
            // after a deeper one would be missed.
            if (row.level > depth) break;
            // Rows with a base probability of 0 are left out, since the caller later requires that
            // each class returned here was really made.
            if (row.base_probability && test_kind_for_drop_type(drop_type, row.index)) {
                tvals.insert(object_info[row.index].tval);
            }
        }
        return tvals;
    }
};

// Compares all bytes, padding included, so a field added to object_instance is covered without a
// change here. A pointer field would count by its address, not by what it points at.
bool same_record(const object_instance &a, const object_instance &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// --- roll_magic_bonus ---

TEST_F(ObjectCreation, MagicBonusStaysWithinItsRangeAndGrowsWithLevel)
{
    // The draws are random, so a case gives hard limits for each draw (0 to max) and a looser band
    // for the mean. The band is in tenths to stay with integers.
    struct bonus_case {
        int max, level;
        int least_mean, most_mean;   // of the draws, in tenths
    };
    const bonus_case cases[] = {
        {5, 0, 0, 10},       // mean 0: only the spread lifts it
        {10, 127, 85, 100},  // about 9 or 10
        {10, 64, 40, 60},
        {10, 500, 85, 100},  // a level above 127 counts as 127
        {3, 30, 0, 20},
        {0, 80, 0, 0},
    };
    for (const bonus_case &c : cases) {
        int sum = 0, raised = 0;
        for (int i = 0; i < 2000; i++) {
            const int v = roll_magic_bonus(c.max, c.level);
            ASSERT_GE(v, 0) << c.max << "," << c.level;
            ASSERT_LE(v, c.max) << c.max << "," << c.level;
            sum += v;
            if (v > 0) raised++;
        }
        // The sum of 2000 draws divided by 200 is ten times the mean: draws averaging 9.5 sum to
        // 19000 and give 95, inside the band 85 to 100.
        const int mean_tenths = sum / 200;
        EXPECT_GE(mean_tenths, c.least_mean) << c.max << "," << c.level;
        EXPECT_LE(mean_tenths, c.most_mean) << c.max << "," << c.level;
        // At level 0 the spread must lift some draws above 0, but fewer than half of the 2000.
        if (c.max == 5 && c.level == 0) {
            EXPECT_GT(raised, 0);
            EXPECT_LT(raised, 1000);
        }
    }
}

// --- the kind draw and its filters ---

TEST_F(ObjectCreation, NoKindWhenTheFilterLeavesNoRow)
{
    option(OPT_adult_no_artifacts, true);   // no special artifact either
    // A filter that refuses each kind leaves the draw without a row, and the pick then answers 0,
    // the value that stands for no kind throughout these tests.
    install_kind_filter([](int) { return false; });
    EXPECT_EQ(pick_kind_for_depth(50), 0);
    object_instance object{};
    // A marker: if a failed creation cleared or partly filled the object, the 7 would be gone.
    object.sval = 7;
    install_kind_filter(nullptr);
    // A drop type without a kind at this depth: nothing is made, the object is untouched.
    set_depth(1);
    for (int i = 0; i < 200; i++) {
        EXPECT_FALSE(create_random_object(&object, false, false, 17));
        EXPECT_EQ(object.kind, 0);
        EXPECT_EQ(object.sval, 7);
    }
    // A creation that fails must take its filter away as well. One left behind would narrow later
    // picks that have nothing to do with this drop type.
    EXPECT_EQ(kind_filter_hook, nullptr);
}

TEST_F(ObjectCreation, EveryDropTypeAtEveryDepthEndsWithTheFilterRemoved)
{
    // The test data set lacks most classes: every call must still come back.
    for (int depth = 0; depth <= 100; depth += 5) {
        set_depth(depth);
        // Runs one step past both ends, so -1 and DROP_TYPE_COUNT check that a drop type out of
        // range also comes back without leaving a filter.
        for (int drop_type = -1; drop_type <= DROP_TYPE_COUNT; drop_type++) {
            // Of the five tries the second is good, the third is great and the others are plain.
            for (int i = 0; i < 5; i++) {
                object_instance object{};
                if (create_random_object(&object, i == 1, i == 2, drop_type)) {
                    EXPECT_NE(object.kind, 0);
                    // Types 0 and 1 and the two out-of-range values are not held to a filter here.
                    // Artifacts are skipped too, because a special artifact brings its own kind
                    // whatever the drop type asked for.
                    if (drop_type >= 2 && drop_type < DROP_TYPE_COUNT && object.name1 == 0) {
                        EXPECT_TRUE(test_kind_for_drop_type(drop_type, object.kind)) << drop_type;
                    }
                }
                // An assertion that ends the test, since a leftover filter would distort each call
                // after it and bury the first failure under others.
                ASSERT_EQ(kind_filter_hook, nullptr);
            }
        }
    }
}

TEST_F(ObjectCreation, DropTypeFiltersAdmitByClassSubKindAndLevel)
{
    // A kind is given by tval and sval, together with the object level at which the filter is
    // asked. The same kind can be admitted at one level and refused at the next, as 75:37 is at 35
    // and 36.
    struct filter_case {
        int drop_type, tval, sval, object_level;
        bool admitted;
    };
    const filter_case cases[] = {
        {2, 75, 37, 35, true},    // healing: level 15 + 20 reaches 35
        {2, 75, 37, 36, false},
        {2, 75, 39, 100, true},   // life at any depth
        {2, 75, 1, 0, false},
        {2, 80, 19, 50, true},    // the mushroom: level 25 + 25
        {2, 80, 19, 51, false},
        {4, 70, 8, 10, false},    // phase door is no drop of type 4
        {4, 90, 0, 50, false},    // town books never
        {5, 34, 2, 10, true},
        {6, 23, 1, 10, true},
        {6, 20, 1, 10, false},
        {7, 38, 1, 10, true},
        {8, 30, 2, 10, true},
        {9, 19, 2, 10, true},
        {12, 21, 2, 10, true},
        {12, 22, 2, 10, false},
        {13, 33, 50, 10, true},
        {14, 33, 50, 10, true},
        {15, 38, 1, 10, true},
        {15, 37, 1, 10, false},
        {16, 23, 1, 10, false},
        {17, 90, 0, 10, false},
        {19, 23, 1, 10, true},
        {20, 22, 2, 10, true},
        {21, 20, 1, 10, true},
        {0, 75, 1, 10, true},
        {1, 80, 35, 10, true},
    };
    for (const filter_case &c : cases) {
        // The filter takes no level argument and reads this global, so it has to be set before the
        // call.
        object_level = static_cast<std::int16_t>(c.object_level);
        EXPECT_EQ(test_kind_for_drop_type(c.drop_type, kind_of(c.tval, c.sval)), c.admitted)
            << c.drop_type << " " << c.tval << ":" << c.sval << " at " << c.object_level;
    }

    // A kind with a negative base is no good weapon.
    object_entry &spear = object_info[kind_of(22, 2)];
    const std::int16_t saved = spear.to_h;
    spear.to_h = -3;
    EXPECT_FALSE(test_kind_for_drop_type(20, kind_of(22, 2)));
    EXPECT_FALSE(accept_great_kind(kind_of(22, 2)));
    spear.to_h = saved;
    EXPECT_TRUE(accept_great_kind(kind_of(22, 2)));

    // Shovels are good, not great; potions and food are neither.
    EXPECT_TRUE(accept_good_kind(kind_of(20, 1)));
    EXPECT_FALSE(accept_great_kind(kind_of(20, 1)));
    EXPECT_FALSE(accept_good_kind(kind_of(75, 37)));
    EXPECT_FALSE(accept_good_kind(kind_of(80, 35)));
}

TEST_F(ObjectCreation, ClassFiltersStayForTheNextPickAndOthersAreRefused)
{
    set_depth(20);
    for (int drop_type = 0; drop_type < DROP_TYPE_COUNT; drop_type++) {
        // Types 5 to 13, 15 and 19 to 21, thirteen in all, install a filter that stays. Type 14 is
        // not among them, although test_kind_for_drop_type does admit 33:50 for it.
        const bool class_filter = (drop_type >= 5 && drop_type <= 13) || drop_type == 15 ||
                                  (drop_type >= 19 && drop_type <= 21);
        EXPECT_EQ(select_drop_kind_filter(drop_type), class_filter) << drop_type;
        // The return value and the hook must agree: true means a filter is in force and the caller
        // has to remove it, false means there is nothing to remove.
        EXPECT_EQ(kind_filter_hook != nullptr, class_filter) << drop_type;
        // Without this, the filter of one type would still be installed when a refused type is
        // checked next, and the test for an empty hook would fail.
        remove_kind_filter();
    }
    ASSERT_TRUE(select_drop_kind_filter(19));
    // The filter outlives a single pick: all 100 draws must obey the one installed before the
    // loop. Only remove_kind_filter ends it.
    for (int i = 0; i < 100; i++) EXPECT_EQ(object_info[pick_kind_for_depth(20)].tval, TVAL_SWORD);
    remove_kind_filter();
}

TEST_F(ObjectCreation, StoreThemesAdmitTheirSubKinds)
{
    struct store_case {
        int store, tval, sval;
        bool admitted;
    };
    // Each entry is store, tval, sval and whether the store takes the kind. Store 7 and store -1
    // refuse even 39:0, which store 0 takes. These answers hold while exploration_counter is 0.
    const store_case cases[] = {
        {0, 39, 0, true},  {0, 39, 1, true},  {0, 80, 35, true}, {0, 35, 1, true},  {0, 20, 1, true},
        {0, 23, 1, false}, {1, 37, 1, false}, {1, 30, 2, true},  {1, 34, 2, true},  {2, 23, 1, false},
        {2, 22, 2, true},  {2, 21, 2, true},  {2, 19, 2, true},  {3, 21, 2, true},  {3, 91, 0, true},
        {3, 90, 0, false}, {4, 70, 8, true},  {4, 75, 37, false}, {5, 90, 0, true}, {6, 23, 1, true},
        {6, 70, 8, true},  {6, 70, 1, false}, {6, 80, 35, false}, {7, 39, 0, false}, {-1, 39, 0, false},
    };
    for (const store_case &c : cases) {
        EXPECT_EQ(test_kind_for_store(c.store, kind_of(c.tval, c.sval)), c.admitted)
            << "store " << c.store << " " << c.tval << ":" << c.sval;
    }

    // Exploring widens each store to its whole classes, but not the general store's lights.
    exploration_counter = 5;
    // The table above has store 1 refusing this same 37:1, so the counter alone makes the
    // difference.
    EXPECT_TRUE(test_kind_for_store(1, kind_of(37, 1)));
    object_entry &lantern = object_info[kind_of(39, 1)];
    // Renumbers the 39:1 record so that kind_of(39, 2) finds a light the general store does not
    // take. It is refused with the counter at 5 and again at 0.
    lantern.sval = 2;
    EXPECT_FALSE(test_kind_for_store(0, kind_of(39, 2)));
    exploration_counter = 0;
    EXPECT_FALSE(test_kind_for_store(0, kind_of(39, 2)));
    // Put back because the table is shared by the suite, and later lookups of 39:1 depend on this
    // record.
    lantern.sval = 1;

    // The theme stays in force for the stocking pass.
    EXPECT_FALSE(select_store_kind_filter(7));
    EXPECT_EQ(kind_filter_hook, nullptr);
    ASSERT_TRUE(select_store_kind_filter(3));
    for (int i = 0; i < 100; i++) {
        const int kind = pick_kind_for_depth(5);
        ASSERT_NE(kind, 0);
        EXPECT_TRUE(test_kind_for_store(3, kind));
    }
    remove_kind_filter();
}

// --- the same seed ---

TEST_F(ObjectCreation, TheSameSeedMakesTheSameObjects)
{
    // Builds one batch from a fixed starting point. Besides the seed, it resets what an earlier
    // batch leaves behind: artifacts already marked as created would be refused the second time
    // and shift the later draws, and level_rating would go on adding up.
    auto make_batch = [this]() {
        forget_artifacts();
        level_rating = 0;
        seed(20240601);
        std::vector<object_instance> batch;
        for (int i = 0; i < 400; i++) {
            set_depth(i % 60);
            object_instance object{};
            // The different divisors mix the cases: each seventh object is gold, the rest run
            // through drop types 0 to 22 with good and great switched on at other intervals. For
            // example, i = 55 is good and great with drop type 9.
            const bool made = (i % 7 == 0) ? create_gold_object(&object)
                                           : create_random_object(&object, i % 5 == 0, i % 11 == 0, i % 23);
            // Failed creations are dropped, so the comparison of sizes below also catches a call
            // that succeeds in one batch and fails in the other.
            if (made) batch.push_back(object);
        }
        return std::make_pair(batch, level_rating);
    };
    const auto first = make_batch();
    const auto second = make_batch();
    ASSERT_EQ(first.first.size(), second.first.size());
    for (std::size_t i = 0; i < first.first.size(); i++) {
        EXPECT_TRUE(same_record(first.first[i], second.first[i])) << "object " << i;
    }
    EXPECT_EQ(first.second, second.second);
    // Of the 400 calls 58 make gold and 342 ask for a drop type, some of which the test data
    // cannot serve. The bound ensures that enough objects were compared for the result to mean
    // something.
    EXPECT_GT(first.first.size(), 250u);
}

// --- magic levels and artifacts ---

TEST_F(ObjectCreation, ArtifactsAreMadeAtMostOnce)
{
    std::map<int, int> made;
    // forget_artifacts is not called inside this loop: the created marks have to pile up over the
    // 4000 tries, as they are what stops a second copy.
    for (int i = 0; i < 4000; i++) {
        set_depth(5 + i % 60);
        object_instance object{};
        if (create_random_object(&object, true, i % 2 == 0, 0) && object.name1) made[object.name1]++;
    }
    for (const auto &entry : made) {
        EXPECT_EQ(entry.second, 1) << "artifact " << entry.first;
        EXPECT_EQ(artifact_info[entry.first].created, 1);
    }
    // Asks that these three really turned up. Without it, a generator that made no artifacts at
    // all would pass the loop above.
    EXPECT_EQ(made.count(ARTIFACT_LAMP), 1u);
    EXPECT_EQ(made.count(ARTIFACT_NEEDLE), 1u);
    EXPECT_EQ(made.count(ARTIFACT_WANDERER), 1u);
    EXPECT_TRUE(level_is_special);
}

TEST_F(ObjectCreation, NoArtifactsWhenTheyAreNotAllowed)
{
    struct refusal {
        const char *what;
        int mode, depth;
        bool no_artifacts_option;
    };
    // Each case has one reason to refuse and leaves the others out: the store case runs at depth
    // 30 with the option off, and the town case runs in dungeon mode with the option off.
    const refusal cases[] = {
        {"adult_no_artifacts", OBJECT_MODE_DUNGEON, 30, true},
        {"a store", OBJECT_MODE_FIRST_STORE + 2, 30, false},
        {"the town", OBJECT_MODE_DUNGEON, 0, false},
    };
    for (const refusal &c : cases) {
        // Clears the created marks, so that an artifact missing here is due to the rule under test
        // and not to its having been made already.
        forget_artifacts();
        option(OPT_adult_no_artifacts, c.no_artifacts_option);
        object_generation_mode = static_cast<byte>(c.mode);
        set_depth(c.depth);
        for (int i = 0; i < 1000; i++) {
            object_instance object{};
            if (create_random_object(&object, true, true, 0)) { EXPECT_EQ(object.name1, 0) << c.what; }
        }
    }
    object_generation_mode = OBJECT_MODE_DUNGEON;
    option(OPT_adult_no_artifacts, false);

    set_depth(30);
    for (int i = 0; i < 1000; i++) {
        forget_artifacts();
        object_instance dagger = object_of(TVAL_SWORD, 1);
        // The arguments after the level are whether artifacts are allowed, good and great. Good
        // and great together is the combination with the best chance of an artifact, so the false
        // alone must hold it back.
        add_magic_to_object(&dagger, 30, false, true, true);
        EXPECT_EQ(dagger.name1, 0);
    }
}

TEST_F(ObjectCreation, GoodAndGreatTogetherTryFourTimesForANormalArtifact)
{
    // The dagger artifact comes 1 in 8 per try: one try for a great object, four for a
    // good and great one, two of those for a guild reward.
    struct tries_case {
        bool good, great;
        int mode;
        double least, most;
    };
    // With a chance of 1/8 per try, one try gives 0.125, four give 1 - (7/8)^4 = 0.414 and two
    // give 1 - (7/8)^2 = 0.234. Each band lies around its figure with room for chance over 3000
    // trials, and the bands do not overlap, so a wrong number of tries is told apart.
    const tries_case cases[] = {
        {false, true, OBJECT_MODE_DUNGEON, 0.09, 0.16},
        {true, true, OBJECT_MODE_DUNGEON, 0.37, 0.46},
        {true, true, OBJECT_MODE_REWARD, 0.19, 0.28},
    };
    set_depth(30);
    for (const tries_case &c : cases) {
        object_generation_mode = static_cast<byte>(c.mode);
        int artifacts = 0;
        const int trials = 3000;
        for (int i = 0; i < trials; i++) {
            // Needed in each trial: an artifact is made at most once, so without it the count
            // would stop at 1.
            forget_artifacts();
            object_instance dagger = object_of(TVAL_SWORD, 1);
            add_magic_to_object(&dagger, 30, true, c.good, c.great);
            if (dagger.name1 == ARTIFACT_NEEDLE) {
                artifacts++;
                // The artifact's own to-hit bonus must replace what the plain dagger had.
                EXPECT_EQ(dagger.to_h, artifact_info[ARTIFACT_NEEDLE].to_h);
                EXPECT_EQ(dagger.extra_power_class, 30);   // the depth it was made at
            }
        }
        const double share = static_cast<double>(artifacts) / trials;
        EXPECT_GE(share, c.least) << c.good << c.great << c.mode;
        EXPECT_LE(share, c.most) << c.good << c.great << c.mode;
    }
}

TEST_F(ObjectCreation, CursedEgoItemsAreLoweredAndNeverRaised)
{
    set_depth(50);
    int cursed = 0, keen = 0;
    for (int i = 0; i < 6000; i++) {
        object_instance mace = object_of(TVAL_HAFTED, 2);
        // Neither good nor great is asked for, so the roll is free to go either way and both egos
        // can come up.
        add_magic_to_object(&mace, 50, false, false, false);
        if (mace.name2 == EGO_ILL_OMEN) {
            cursed++;
            EXPECT_TRUE(mace.ident & IDENT_CURSED);
            EXPECT_LT(mace.to_h, 0);
            EXPECT_LT(mace.to_d, 0);
        } else if (mace.name2 == EGO_KEENNESS) {
            keen++;
            EXPECT_FALSE(mace.ident & IDENT_CURSED);
            EXPECT_GE(mace.to_h, 2);
            EXPECT_GE(mace.to_d, 2);
        }
    }
    // The checks in the loop run only when an ego turns up. These two counts prove that both
    // branches were reached.
    EXPECT_GT(cursed, 0);
    EXPECT_GT(keen, 0);

    // A good object is never given the cursed ego.
    for (int i = 0; i < 3000; i++) {
        object_instance mace = object_of(TVAL_HAFTED, 2);
        add_magic_to_object(&mace, 50, false, true, true);
        EXPECT_NE(mace.name2, EGO_ILL_OMEN);
    }
}

TEST_F(ObjectCreation, ChestContentsAreNeverBad)
{
    set_depth(60);
    // Counts daggers whose bonuses add up to less than 0 under the given mode, then goes back to
    // dungeon mode so that the next count and later tests do not inherit it.
    auto count_bad = [this](int mode) {
        object_generation_mode = static_cast<byte>(mode);
        int bad = 0;
        for (int i = 0; i < 3000; i++) {
            object_instance dagger = object_of(TVAL_SWORD, 1);
            add_magic_to_object(&dagger, 60, false, false, false);
            // A cursed ego item can still come with great magic; bad magic alone cannot.
            if (dagger.to_h + dagger.to_d < 0 && dagger.name2 != EGO_ILL_OMEN) bad++;
        }
        object_generation_mode = OBJECT_MODE_DUNGEON;
        return bad;
    };
    // The dungeon count is the control: it shows that bad daggers do occur at this level in 3000
    // tries, which gives the 0 for chest contents its meaning.
    EXPECT_GT(count_bad(OBJECT_MODE_DUNGEON), 0);
    EXPECT_EQ(count_bad(OBJECT_MODE_CHEST), 0);
}

TEST_F(ObjectCreation, DragonArmourAlwaysGetsItsEgoAndNeverLoopsWithoutOne)
{
    for (int depth : {0, 1, 30, 90}) {
        set_depth(depth);
        for (int i = 0; i < 200; i++) {
            object_instance mail = object_of(TVAL_DRAGON_ARMOR, 1);
            add_magic_to_object(&mail, depth, false, false, false);
            EXPECT_EQ(mail.name2, EGO_VERDANT_WYRM) << depth;
            EXPECT_GT(mail.to_a, 10);   // its own 10 and great armour magic on top
        }
    }

    // An ego file without a dragon ego leaves the armour plain instead of hanging.
    ego_item_entry &wyrm = ego_item_info[EGO_VERDANT_WYRM];
    const byte saved = wyrm.tval[0];
    // With its only listed class changed to shields, the ego no longer fits dragon armour and the
    // search has no candidate. The armour must still gain its magic bonus, hence to_a above 10.
    wyrm.tval[0] = TVAL_SHIELD;
    object_instance mail = object_of(TVAL_DRAGON_ARMOR, 1);
    add_magic_to_object(&mail, 0, false, false, false);
    EXPECT_EQ(mail.name2, 0);
    EXPECT_GT(mail.to_a, 10);
    // ego_item_info is shared by the suite, and the other dragon armour checks need this ego back.
    wyrm.tval[0] = saved;

    // Nor does an object that already carries an ego item.
    object_instance named = object_of(TVAL_DRAGON_ARMOR, 1);
    named.name2 = EGO_KEENNESS;
    // Answers 0 because name2 is already set, although the restored ego would fit this armour.
    EXPECT_EQ(choose_ego_item(&named, true), 0);
}

// --- the class steps ---

TEST_F(ObjectCreation, OnlyMeleeWeaponsAndAmmunitionGainDice)
{
    struct dice_case {
        int tval, power;
        bool may_gain;
    };
    // Power runs from -2 to 2, with a negative power for bad magic. Launchers and diggers must
    // keep their dice even at power 2, and so must a sword at -2.
    const dice_case cases[] = {
        {TVAL_LAUNCHER, 2, false}, {TVAL_LAUNCHER, 1, false}, {TVAL_SWORD, 2, true}, {TVAL_HAFTED, 1, true},
        {TVAL_ARROW, 2, true},     {TVAL_SWORD, -2, false},   {TVAL_DIGGER, 2, false},
    };
    for (const dice_case &c : cases) {
        bool gained = false;
        for (int i = 0; i < 3000; i++) {
            // Built by hand at 2d3 with only the fields the step needs, so a change in dice or
            // pval can come from enchant_weapon alone.
            object_instance weapon{};
            weapon.tval = static_cast<byte>(c.tval);
            weapon.damage_dice = 2;
            weapon.damage_sides = 3;
            weapon.pval = 2;
            enchant_weapon(&weapon, 100, c.power);
            if (weapon.damage_dice != 2 || weapon.damage_sides != 3) gained = true;
            // Dice and sides may grow to 9 each but no further, checked at level 100 over 3000
            // tries.
            ASSERT_LE(weapon.damage_dice, 9);
            ASSERT_LE(weapon.damage_sides, 9);
            if (c.power > 0) {
                EXPECT_GE(weapon.to_h, 1);
                EXPECT_GE(weapon.to_d, 1);
            } else {
                EXPECT_TRUE(weapon.ident & IDENT_CURSED);
            }
            // Good magic leaves a digger's pval as it was; only bad magic changes it, as shown
            // below.
            if (c.tval == TVAL_DIGGER) { EXPECT_EQ(weapon.pval, 2); }
        }
        // Works both ways: a class that may gain must have done so at least once in the 3000
        // tries, and the others not at all.
        EXPECT_EQ(gained, c.may_gain) << c.tval << " power " << c.power;
    }

    // A terrible digger digs backwards.
    for (int power : {-1, -2}) {
        object_instance shovel = object_of(TVAL_DIGGER, 1);
        enchant_weapon(&shovel, 10, power);
        EXPECT_LT(shovel.pval, 0);
        // The lower limit is checked for power -2 only: a terrible digger ends between -10 and -1.
        if (power == -2) { EXPECT_GE(shovel.pval, -10); }
    }
}

TEST_F(ObjectCreation, ADiggerMadeToDigBackwardsIsBrokenAsALoadedGameHasIt)
{
    // Loading a game marks a worn thing with a pval below 0 as broken; the play soak's
    // save, load and save again found a terrible digger that changed so on its first load.
    set_depth(50);
    int backwards = 0, forwards = 0;
    for (int i = 0; i < 4000; i++) {
        object_instance shovel = object_of(TVAL_DIGGER, 1);
        add_magic_to_object(&shovel, 50, false, false, false);
        // The sign of pval decides. A digger below 0 must carry IDENT_BROKEN as soon as it is
        // made, so that loading a saved game finds nothing left to change.
        if (shovel.pval < 0) {
            backwards++;
            EXPECT_TRUE(shovel.ident & IDENT_BROKEN) << "pval " << shovel.pval;
        } else if (!(shovel.ident & IDENT_CURSED) && !shovel.name2) {
            forwards++;
            EXPECT_FALSE(shovel.ident & IDENT_BROKEN) << "pval " << shovel.pval;
        }
    }
    EXPECT_GT(backwards, 0);
    EXPECT_GT(forwards, 0);
}

TEST_F(ObjectCreation, RingsAndAmuletsFollowTheirSubKinds)
{
    // The amounts are random but their signs are not, so a case fixes only the sign of each bonus:
    // -1, 0 or 1. Rating is what the jewel adds to level_rating.
    struct jewel_case {
        int tval, sval, power;
        std::uint32_t ident;   // the curse bits it must end with
        int pval_sign, to_a_sign, to_h_sign, to_d_sign;
        int rating;
    };
    // Some sub-kinds ignore the sign of power: ring 0 is cursed even at power 1, and ring 18 stays
    // good at -2. Others follow it: ring 31 has a positive pval and adds 25 to the rating at power
    // 1, but is cursed, broken and adds nothing at -1.
    const jewel_case cases[] = {
        {TVAL_RING, 0, 1, IDENT_CURSED | IDENT_BROKEN, -1, -1, 0, 0, 0},
        {TVAL_RING, 1, 1, IDENT_CURSED, 0, 0, 0, 0, 0},
        {TVAL_RING, 2, 2, IDENT_CURSED | IDENT_BROKEN, -1, 0, 0, 0, 0},
        {TVAL_RING, 16, 1, 0, 0, 1, 0, 0, 0},
        {TVAL_RING, 16, -1, IDENT_CURSED | IDENT_BROKEN, 0, -1, 0, 0, 0},
        {TVAL_RING, 18, -2, 0, 0, 1, 0, 0, 0},   // never bad
        {TVAL_RING, 24, 1, 0, 1, 0, 0, 0, 0},
        {TVAL_RING, 26, -1, IDENT_CURSED | IDENT_BROKEN, -1, 0, 0, 0, 0},
        {TVAL_RING, 28, 1, 0, 0, 0, 1, 0, 0},
        {TVAL_RING, 29, -1, IDENT_CURSED | IDENT_BROKEN, 0, 0, 0, -1, 0},
        {TVAL_RING, 30, -2, IDENT_CURSED | IDENT_BROKEN, 0, 0, -1, -1, 0},
        {TVAL_RING, 31, 1, 0, 1, 0, 0, 0, 25},
        {TVAL_RING, 31, -1, IDENT_CURSED | IDENT_BROKEN, -1, 0, 0, 0, 0},
        {TVAL_RING, 5, -2, 0, 0, 0, 0, 0, 0},    // nothing for other sub-kinds
        {TVAL_AMULET, 0, 2, IDENT_CURSED | IDENT_BROKEN, -1, -1, 0, 0, 0},
        {TVAL_AMULET, 5, -1, IDENT_CURSED | IDENT_BROKEN, -1, 0, 0, 0, 0},
        {TVAL_AMULET, 8, -1, 0, 1, 1, 0, 0, 10},
        {TVAL_AMULET, 13, -2, 0, 1, 0, 0, 0, 0},
        {TVAL_AMULET, 19, 1, 0, 1, 0, 1, 1, 10},
        {TVAL_AMULET, 21, 1, 0, 1, 0, 0, 0, 0},
    };
    // Each comparison counts as 0 or 1, so 7 gives 1 - 0 = 1, -3 gives 0 - 1 = -1 and 0 gives 0.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const jewel_case &c : cases) {
        for (int i = 0; i < 50; i++) {
            object_instance jewel{};
            jewel.tval = static_cast<byte>(c.tval);
            jewel.sval = static_cast<byte>(c.sval);
            // The rating is added to and not set, so it has to start from 0 for each jewel.
            level_rating = 0;
            enchant_ring_or_amulet(&jewel, 40, c.power);
            const std::string what = std::to_string(c.tval) + ":" + std::to_string(c.sval) + " power " +
                                     std::to_string(c.power);
            // Only the two curse bits are compared; other ident bits may be set without failing
            // the case.
            EXPECT_EQ(jewel.ident & (IDENT_CURSED | IDENT_BROKEN), c.ident) << what;
            EXPECT_EQ(sign(jewel.pval), c.pval_sign) << what;
            EXPECT_EQ(sign(jewel.to_a), c.to_a_sign) << what;
            EXPECT_EQ(sign(jewel.to_h), c.to_h_sign) << what;
            EXPECT_EQ(sign(jewel.to_d), c.to_d_sign) << what;
            EXPECT_EQ(level_rating, c.rating) << what;
            if (c.tval == TVAL_RING && c.sval >= 24 && c.sval <= 27) { EXPECT_LE(std::abs(jewel.pval), 6) << what; }
        }
    }
}

TEST_F(ObjectCreation, DevicesLightsAndChestsGetTheirCharges)
{
    struct charge_case {
        int tval, sval, kind_pval;
        int least, most;
    };
    // Where least equals most, the charges are fixed by the kind: wand 29 keeps its 33 and staff
    // 31 its 4. The other entries start from a kind pval of 0 and roll their charges.
    const charge_case cases[] = {
        {TVAL_WAND, 0, 0, 9, 28},   {TVAL_WAND, 12, 0, 4, 6},   {TVAL_WAND, 28, 0, 2, 4},
        {TVAL_WAND, 29, 33, 33, 33}, {TVAL_STAFF, 6, 17, 17, 17}, {TVAL_STAFF, 5, 0, 6, 20},
        {TVAL_STAFF, 30, 0, 6, 10}, {TVAL_STAFF, 31, 4, 4, 4},
    };
    for (const charge_case &c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 500; i++) {
            object_instance device{};
            device.tval = static_cast<byte>(c.tval);
            device.sval = static_cast<byte>(c.sval);
            device.pval = static_cast<std::int16_t>(c.kind_pval);
            enchant_other_object(&device, 10, 0, false, false);
            ASSERT_GE(device.pval, c.least) << c.tval << ":" << c.sval;
            ASSERT_LE(device.pval, c.most) << c.tval << ":" << c.sval;
            seen.insert(device.pval);
        }
        // Each value of the range must have been seen, not just stayed within it: wand 0 runs from
        // 9 to 28, which makes 20 different values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.most - c.least + 1) << c.tval << ":" << c.sval;
    }

    for (int i = 0; i < 500; i++) {
        object_instance torch = object_of(TVAL_LIGHT, 0);
        enchant_other_object(&torch, 10, 0, false, false);
        EXPECT_GE(torch.timeout, 501);
        EXPECT_LE(torch.timeout, 3000);
        object_instance lantern = object_of(TVAL_LIGHT, 1);
        enchant_other_object(&lantern, 10, 0, false, false);
        EXPECT_GE(lantern.timeout, 501);
        EXPECT_LE(lantern.timeout, 8000);
    }

    struct chest_case {
        int mode, object_level;
        bool good, great;
        int pval;
    };
    // Level 0 still gives a pval of 1, level 120 is held at 110, and a reward chest has a negative
    // pval, -25 for a good one at level 20.
    const chest_case chests[] = {
        {OBJECT_MODE_DUNGEON, 0, false, false, 1},
        {OBJECT_MODE_DUNGEON, 40, true, true, 50},
        {OBJECT_MODE_DUNGEON, 120, false, false, 110},
        {OBJECT_MODE_REWARD, 20, true, false, -25},
    };
    for (const chest_case &c : chests) {
        object_generation_mode = static_cast<byte>(c.mode);
        object_level = static_cast<std::int16_t>(c.object_level);
        level_rating = 0;
        object_instance chest{};
        chest.tval = TVAL_CHEST;
        enchant_other_object(&chest, c.object_level, 0, c.good, c.great);
        EXPECT_EQ(chest.pval, c.pval);
        EXPECT_EQ(level_rating, 5);
        // The same 1 to 15 that pick_chest_contents_type draws from, tested by itself below.
        EXPECT_GE(chest.extra_power_class, 1);
        EXPECT_LE(chest.extra_power_class, 15);
    }
    object_generation_mode = OBJECT_MODE_DUNGEON;
}

TEST_F(ObjectCreation, ChestContentsDeepenWithTheLevel)
{
    struct contents_case {
        int object_level, least, most;
    };
    // The level moves both ends of the range: up to 8 only type 1 comes, at 40 types up to 13 are
    // open, from 100 type 1 is no longer drawn, and at 400 just 15 is left.
    const contents_case cases[] = {{0, 1, 1}, {8, 1, 1}, {40, 1, 13}, {100, 2, 15}, {127, 2, 15}, {400, 15, 15}};
    for (const contents_case &c : cases) {
        object_level = static_cast<std::int16_t>(c.object_level);
        for (int i = 0; i < 500; i++) {
            // Takes no argument; the level comes from object_level, set above for each case.
            const int v = pick_chest_contents_type();
            ASSERT_GE(v, c.least) << c.object_level;
            ASSERT_LE(v, c.most) << c.object_level;
        }
    }
}

// --- gold ---

TEST_F(ObjectCreation, GoldComesInCoinKindsByLevel)
{
    set_depth(0);
    std::set<int> svals;
    for (int i = 0; i < 2000; i++) {
        object_instance gold{};
        ASSERT_TRUE(create_gold_object(&gold));
        ASSERT_EQ(gold.tval, TVAL_GOLD);
        svals.insert(gold.sval);
        const int cost = object_info[gold.kind].cost;
        // The two limits fit cost + 8 * (1 to cost) + (1 to 8). For a cost of 10 that is 19 at
        // least and 98 at most.
        EXPECT_GE(gold.pval, cost + 8 + 1);
        EXPECT_LE(gold.pval, cost + 8 * cost + 8);
    }
    // An exact set: at level 0 each of the three lowest coin kinds must appear in 2000 draws, and
    // no higher one may.
    EXPECT_EQ(svals, (std::set<int>{1, 2, 3}));

    // A forced kind overrides the draw by level. One that is too high is brought down to
    // COIN_KIND_COUNT, while 6 is taken as it is.
    forced_coin_kind = 25;
    object_instance forced{};
    ASSERT_TRUE(create_gold_object(&forced));
    EXPECT_EQ(forced.sval, COIN_KIND_COUNT);
    forced_coin_kind = 6;
    ASSERT_TRUE(create_gold_object(&forced));
    EXPECT_EQ(forced.sval, 6);
    // 0 means that nothing is forced. Left at 6, it would decide the gold made by later tests.
    forced_coin_kind = 0;

    // Gold made for a store or a reward is worth more.
    set_depth(40);
    object_generation_mode = OBJECT_MODE_REWARD;
    for (int i = 0; i < 200; i++) {
        object_instance gold{};
        ASSERT_TRUE(create_gold_object(&gold));
        // At level 40 this is (10 + 2) * 50 = 600.
        EXPECT_GE(gold.pval, (40 / 4 + 2) * 50);
    }
    object_generation_mode = OBJECT_MODE_DUNGEON;
}

TEST_F(ObjectCreation, MadeObjectsAreNotedWithCheatPeek)
{
    option(OPT_cheat_peek, true);
    set_depth(0);
    object_instance ration = object_of(TVAL_FOOD, 35);
    note_object_creation(&ration);
    EXPECT_TRUE(message_logged("アイテム (食料)"));
    option(OPT_cheat_peek, false);
    // With the option off, the same call must add no message, so the count is compared rather than
    // the text, which is already in the log from the first call.
    const int before = count_messages();
    note_object_creation(&ration);
    EXPECT_EQ(count_messages(), before);
}

// --- the shipped content ---

TEST_F(ShippedObjectCreation, EveryDepthMakesWhatEachDropTypeAsksFor)
{
    const int first_normal = game_limits->first_normal_artifact;
    // Both are keyed by drop type and gathered over all depths. A rare class therefore needs to
    // turn up only once in the 101 * 30 = 3030 draws for its type, not at each depth where it is
    // possible.
    std::map<int, std::set<int>> asked, made;
    for (int depth = 0; depth <= 100; depth++) {
        set_depth(depth);
        for (int drop_type = 2; drop_type < DROP_TYPE_COUNT; drop_type++) {
            const std::set<int> candidates = candidate_tvals(drop_type, depth);
            asked[drop_type].insert(candidates.begin(), candidates.end());
            for (int i = 0; i < 30; i++) {
                // Each draw starts with all artifacts still to be made, so the result does not
                // depend on what earlier draws used up.
                forget_artifacts();
                object_instance object{};
                const bool created = create_random_object(&object, false, false, drop_type);
                // Success is demanded only when some kind is on offer at this depth. With no
                // candidates the call may fail, or still make something by reaching deeper.
                if (!candidates.empty()) {
                    ASSERT_TRUE(created) << "drop type " << drop_type << " at " << depth;
                }
                if (!created) continue;
                ASSERT_NE(object.kind, 0);
                // Artifacts numbered below first_normal are special ones, which come with their
                // own kind and do not pass the drop type's filter. Normal artifacts are made from
                // a kind that did pass, so they are still checked.
                if (object.name1 != 0 && object.name1 < first_normal) continue;   // a special artifact
                EXPECT_TRUE(test_kind_for_drop_type(drop_type, object.kind))
                    << "drop type " << drop_type << " at " << depth << " made " << object.tval << ":" << object.sval;
                made[drop_type].insert(object.tval);
            }
        }
    }
    // Now and then a draw reaches deeper than the depth, so more may be made than asked.
    for (int drop_type = 2; drop_type < DROP_TYPE_COUNT; drop_type++) {
        EXPECT_FALSE(asked[drop_type].empty()) << "no kind at any depth for drop type " << drop_type;
        for (int tval : asked[drop_type]) {
            EXPECT_EQ(made[drop_type].count(tval), 1u) << "drop type " << drop_type << " never made tval " << tval;
        }
    }
}

TEST_F(ShippedObjectCreation, EveryDepthMakesPlainGoodAndGreatObjects)
{
    const int first_normal = game_limits->first_normal_artifact;
    std::set<int> plain_tvals;
    for (int depth = 0; depth <= 100; depth++) {
        set_depth(depth);
        for (int i = 0; i < 60; i++) {
            forget_artifacts();
            // The 60 objects of a depth split evenly: 20 plain, 20 good and 20 great.
            const bool good = i % 3 == 1;
            const bool great = i % 3 == 2;
            object_instance object{};
            ASSERT_TRUE(create_random_object(&object, good, great, 0)) << depth << good << great;
            ASSERT_NE(object.kind, 0);
            ASSERT_GE(object.number, 1);
            if (!good && !great) plain_tvals.insert(object.tval);
            if ((good || great) && !(object.name1 && object.name1 < first_normal)) {
                // A great object is held to the stricter filter, which for instance refuses
                // diggers that are good enough for the other one. Special artifacts are exempt, as
                // they bypass the kind draw.
                EXPECT_TRUE(great ? accept_great_kind(object.kind) : accept_good_kind(object.kind))
                    << object.tval << ":" << object.sval << " at " << depth;
            }
        }
    }
    EXPECT_GT(plain_tvals.size(), 25u);
}

TEST_F(ShippedObjectCreation, DragonArmourHasAnEgoAtEveryDepth)
{
    for (int depth = 0; depth <= 100; depth++) {
        set_depth(depth);
        // Starts at 1 because kind 0 stands for no kind.
        for (int k = 1; k < game_limits->object_count; k++) {
            const int tval = object_info[k].tval;
            if (tval != TVAL_DRAGON_ARMOR && tval != TVAL_DRAGON_SHIELD) continue;
            object_instance armour{};
            init_object_from_kind(&armour, k);
            add_magic_to_object(&armour, depth, false, false, false);
            EXPECT_NE(armour.name2, 0) << "kind " << k << " at " << depth;
            // The magic is rolled with neither good nor great set, so bad magic is not ruled out
            // by the arguments; dragon armour must come out uncursed all the same.
            EXPECT_FALSE(armour.ident & IDENT_CURSED) << "kind " << k << " at " << depth;
        }
    }
}

TEST_F(ShippedObjectCreation, ChestContentsHoldNoChest)
{
    // The mode tells the kind draw that it is filling a chest, and that is what has to keep a
    // chest from holding another.
    object_generation_mode = OBJECT_MODE_CHEST;
    for (int depth = 1; depth <= 100; depth += 3) {
        set_depth(depth);
        for (int i = 0; i < 100; i++) {
            object_instance object{};
            if (create_random_object(&object, false, false, 0)) { EXPECT_NE(object.tval, TVAL_CHEST); }
        }
    }
    // Has to be reset before the chest drops below, since a chest cannot be made while the mode is
    // still that of chest contents.
    object_generation_mode = OBJECT_MODE_DUNGEON;
    // Monsters that drop chests find one at some depth.
    set_depth(40);
    int chests = 0;
    for (int i = 0; i < 50; i++) {
        object_instance object{};
        if (create_random_object(&object, false, false, DROP_TYPE_CHEST) && object.tval == TVAL_CHEST) chests++;
    }
    // Leaves room for two of the 50 tries to fail or to bring something other than a chest.
    EXPECT_GE(chests, 48);
}

}  // namespace
