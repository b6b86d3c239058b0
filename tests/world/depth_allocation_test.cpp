// The allocation tables: rows of object kinds, ego items and monster kinds sorted by
// level (index order kept within a level), their probabilities, the town endings, and
// the kind and race filters that rewrite the filtered probabilities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data_file_list.h"
#include "data/data_state.h"
#include "data/parse_ego_item.h"
#include "data/parse_limits.h"
#include "data/parse_monster.h"
#include "data/parse_object.h"
#include "support/data_test_support.h"
#include "support/test_hooks.h"
#include "world/depth_allocation.h"

namespace {

struct kind_pairs {
    std::vector<int> depths;
    std::vector<int> chances;
};

// Small object, ego-item and monster tables put in place of the loaded files.
class AllocationTables : public ::testing::Test {
protected:
    std::vector<object_entry> kinds;
    std::vector<ego_item_entry> egos;
    std::vector<monster_entry> races;

    void SetUp() override
    {
        // Index 0 of every table is never drawn; it holds a row that would be at level 0.
        add_kind({{0}, {1}});
        add_ego(0, 1);
        add_race(0, 1);
    }

    void TearDown() override
    {
        remove_kind_filter();
        remove_race_filter();
        free_allocation_tables();
        object_info = nullptr;
        ego_item_info = nullptr;
        monster_info = nullptr;
        object_header.record_count = ego_item_header.record_count = monster_header.record_count = 0;
    }

    int add_kind(const kind_pairs &pairs)
    {
        object_entry k{};
        for (std::size_t i = 0; i < pairs.depths.size(); i++) {
            k.allocation_depth[i] = static_cast<byte>(pairs.depths[i]);
            k.allocation_chance[i] = static_cast<byte>(pairs.chances[i]);
        }
        kinds.push_back(k);
        return static_cast<int>(kinds.size()) - 1;
    }
    int add_ego(int level, int rarity)
    {
        ego_item_entry e{};
        e.level = static_cast<byte>(level);
        e.rarity = static_cast<byte>(rarity);
        egos.push_back(e);
        return static_cast<int>(egos.size()) - 1;
    }
    int add_race(int level, int rarity)
    {
        monster_entry r{};
        r.level = static_cast<byte>(level);
        r.rarity = static_cast<byte>(rarity);
        races.push_back(r);
        return static_cast<int>(races.size()) - 1;
    }

    int build()
    {
        object_info = kinds.data();
        object_header.record_count = static_cast<std::uint16_t>(kinds.size());
        ego_item_info = egos.data();
        ego_item_header.record_count = static_cast<std::uint16_t>(egos.size());
        monster_info = races.data();
        monster_header.record_count = static_cast<std::uint16_t>(races.size());
        return init_allocation_tables();
    }

    // "index@level:probability" for every row of a table.
    static std::string describe(const allocation_entry *table, int count)
    {
        std::string s;
        for (int i = 0; i < count; i++) {
            if (i) s += ' ';
            s += std::to_string(table[i].index) + "@" + std::to_string(table[i].level) + ":" +
                 std::to_string(table[i].base_probability);
        }
        return s;
    }

    static std::string filtered(const allocation_entry *table, int count)
    {
        std::string s;
        for (int i = 0; i < count; i++) {
            if (i) s += ' ';
            s += std::to_string(table[i].filtered_probability) + "/" + std::to_string(table[i].final_probability);
        }
        return s;
    }
};

TEST_F(AllocationTables, KindRowsAreSortedByDepthInIndexAndPairOrder)
{
    add_kind({{5, 0}, {1, 3}});   // 1: two pairs, the second at the town's depth
    add_kind({});                 // 2: no allocation pair, never drawn
    add_kind({{5}, {2}});         // 3
    add_kind({{0, 0, 9}, {4, 0, 100}});   // 4: a pair with chance 0 is no row
    add_kind({{127}, {101}});     // 5: a chance above 100 gives probability 0
    add_race(0, 1);
    ASSERT_EQ(build(), 0);
    EXPECT_EQ(describe(kind_allocation_table, kind_allocation_count), "1@0:33 4@0:25 1@5:100 3@5:50 4@9:1 5@127:0");
    EXPECT_EQ(kind_allocation_count, 6);
}

TEST_F(AllocationTables, AllThreeProbabilitiesStartAtTheBase)
{
    add_kind({{0}, {3}});
    add_race(0, 7);
    ASSERT_EQ(build(), 0);
    const allocation_entry &k = kind_allocation_table[0];
    EXPECT_EQ(k.base_probability, 33);
    EXPECT_EQ(k.filtered_probability, 33);
    EXPECT_EQ(k.final_probability, 33);
    EXPECT_EQ(race_allocation_table[0].final_probability, 14);
}

TEST_F(AllocationTables, EgoAndMonsterRowsKeepIndexOrderWithinALevel)
{
    add_kind({{0}, {1}});
    add_ego(20, 2);    // 1
    add_ego(3, 0);     // 2: rarity 0, never drawn
    add_ego(3, 5);     // 3
    add_race(5, 1);    // 1
    add_race(0, 2);    // 2
    add_race(5, 4);    // 3
    add_race(1, 0);    // 4: rarity 0
    add_race(200, 1);  // 5: a level past the deepest still gets its place
    ASSERT_EQ(build(), 0);
    EXPECT_EQ(describe(ego_allocation_table, ego_allocation_count), "3@3:20 1@20:50");
    EXPECT_EQ(describe(race_allocation_table, race_allocation_count), "2@0:50 1@5:100 3@5:25 5@200:100");
}

TEST_F(AllocationTables, WithoutTownKindsOrTownRacesTheGameCannotStart)
{
    struct town_case {
        int kind_depth, race_level;
        const char *ending;
    };
    const town_case cases[] = {{1, 0, "町のアイテムがない！"}, {0, 1, "町のモンスターがない！"}};
    for (const town_case &c : cases) {
        kinds.resize(1);
        races.resize(1);
        add_kind({{c.kind_depth}, {1}});
        add_race(c.race_level, 1);
        try {
            build();
            ADD_FAILURE() << "no ending for " << c.ending;
        } catch (const quit_called &quit) {
            EXPECT_STREQ(quit.what(), c.ending);
        }
    }
}

TEST_F(AllocationTables, EgoItemsNeedNoTownRow)
{
    add_kind({{0}, {1}});
    add_race(0, 1);
    add_ego(10, 1);
    EXPECT_EQ(build(), 0);
    EXPECT_EQ(ego_allocation_count, 1);
}

TEST_F(AllocationTables, ABuildFreesTheTablesBuiltBefore)
{
    add_kind({{0}, {1}});
    add_race(0, 1);
    ASSERT_EQ(build(), 0);
    add_kind({{4}, {1}});
    ASSERT_EQ(build(), 0);
    EXPECT_EQ(kind_allocation_count, 2);
}

bool accept_even(int index) { return index % 2 == 0; }
bool accept_three(int index) { return index == 3; }

TEST_F(AllocationTables, AKindFilterRewritesTheFilteredProbabilities)
{
    for (int i = 1; i <= 4; i++) add_kind({{0}, {1}});
    add_race(0, 1);
    ASSERT_EQ(build(), 0);

    EXPECT_EQ(install_kind_filter(accept_even), nullptr);
    EXPECT_EQ(filtered(kind_allocation_table, kind_allocation_count), "0/0 100/100 0/0 100/100");
    EXPECT_EQ(kind_allocation_table[0].base_probability, 100);

    // A nested filter gives back the one it replaced, so the caller can restore it.
    EXPECT_EQ(install_kind_filter(accept_three), accept_even);
    EXPECT_EQ(filtered(kind_allocation_table, kind_allocation_count), "0/0 0/0 100/100 0/0");

    remove_kind_filter();
    EXPECT_EQ(kind_filter_hook, nullptr);
    EXPECT_EQ(filtered(kind_allocation_table, kind_allocation_count), "100/100 100/100 100/100 100/100");
}

TEST_F(AllocationTables, ARaceFilterLeavesTheKindsAlone)
{
    add_kind({{0}, {1}});
    add_kind({{0}, {1}});
    for (int i = 1; i <= 3; i++) add_race(0, 2);
    ASSERT_EQ(build(), 0);

    install_race_filter(accept_three);
    EXPECT_EQ(filtered(race_allocation_table, race_allocation_count), "0/0 0/0 50/50");
    EXPECT_EQ(filtered(kind_allocation_table, kind_allocation_count), "100/100 100/100");

    // Rows changed by a draw are put back by the next filtering.
    race_allocation_table[2].final_probability = 0;
    remove_race_filter();
    EXPECT_EQ(filtered(race_allocation_table, race_allocation_count), "50/50 50/50 50/50");
}

// The test data set gives one kind row per allocation pair and one row per ego item and
// monster kind with a rarity, each table in rising level.
class AllocationTablesOfTheDataSet : public data_test::scratch_lib_test {};

TEST_F(AllocationTablesOfTheDataSet, HoldEveryDrawableRowInLevelOrder)
{
    for (const char *name : {"limits", "object", "ego_item", "monster"}) install_fixture(name);
    load_named_data_file("limits");
    ASSERT_EQ(load_named_data_file("object"), 0);
    ASSERT_EQ(load_named_data_file("ego_item"), 0);
    ASSERT_EQ(load_named_data_file("monster"), 0);
    ASSERT_EQ(init_allocation_tables(), 0);

    int pairs = 0;
    for (int k = 1; k < object_header.record_count; k++)
        for (int slot = 0; slot < OBJECT_ALLOCATION_SLOTS; slot++) pairs += object_info[k].allocation_chance[slot] != 0;
    int rare_races = 0;
    for (int r = 1; r < monster_header.record_count; r++) rare_races += monster_info[r].rarity != 0;
    EXPECT_EQ(kind_allocation_count, pairs);
    EXPECT_EQ(race_allocation_count, rare_races);
    EXPECT_GT(ego_allocation_count, 0);

    const allocation_entry *tables[] = {kind_allocation_table, ego_allocation_table, race_allocation_table};
    const int counts[] = {kind_allocation_count, ego_allocation_count, race_allocation_count};
    for (int t = 0; t < 3; t++) {
        for (int i = 1; i < counts[t]; i++) {
            const allocation_entry &a = tables[t][i - 1], &b = tables[t][i];
            EXPECT_TRUE(a.level < b.level || (a.level == b.level && a.index <= b.index)) << "table " << t << " row " << i;
        }
    }
    free_allocation_tables();
}

}  // namespace
