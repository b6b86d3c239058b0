// Summoning and breeding: which races each summon kind admits, where a summoned
// monster may appear and when a summon fails, and where a breeder's copy goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/random.h"
#include "data/flag_names.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/summoning.h"
#include "support/placement_test_support.h"

namespace {

using namespace placement_test;

// Drives the summon filter, the summoning call and the breeding call directly, over a race table
// that the tests edit in place. The filter tests need no map: admitted() sets the kind in a global
// and asks test_summon_race about one index after another. The placement tests lay out a level
// first, often narrow the races with let_only_come, then summon or breed and read the outcome back
// from monster_list through live_monsters. The race filter hook is shared state as well, so some
// tests check that a summon leaves it as it was, whether it succeeds or fails.
class Summoning : public PlacementFixture {
protected:
    // The races of the bestiary that a summon of the kind admits.
    std::set<int> admitted(int type)
    {
        // The filter takes its kind from this global, not from an argument, so it must be set
        // before the loop.
        summon_type = static_cast<byte>(type);
        std::set<int> set;
        // Runs one index past each end of the real races, 1 to R_COUNT - 1. If the filter let
        // index 0 or R_COUNT through, it would show up as an extra member of the set.
        for (int r = 0; r <= R_COUNT; r++) {
            if (test_summon_race(r)) set.insert(r);
        }
        return set;
    }
};

// ---------------------------------------------------------------- the summon kinds

TEST_F(Summoning, EachKindAdmitsItsOwnRaces)
{
    races[R_IMP].symbol = 'U';     // a greater demon, for the kinds of "U"
    races[R_SHADE].symbol = 'W';   // a wraith
    races[R_GHOST].symbol = 'W';   // a ghost of the same symbol is still never summoned
    // This unique shares the shade's symbol, which separates three kinds: SUMMON_UNDEAD takes the
    // shade alone, SUMMON_WRAITH this race alone, and SUMMON_HIGH_UNDEAD both.
    races[R_QUEST_LORD].symbol = 'W';
    races[R_WOLF].symbol = 'Z';
    races[R_KOBOLD].symbol = 'a';
    races[R_KOBOLD_CHIEF].symbol = 'S';
    races[R_CUTPURSE].symbol = 'A';
    races[R_THUG].symbol = 'M';
    races[R_DEEP_ONE].symbol = 'L';
    races[R_FLASK].symbol = 'V';
    // Of the five races expected for SUMMON_UNIQUE, this is the one that SUMMON_HIGH_UNIQUE must
    // admit too.
    races[R_ANCIENT].level = 65;
    struct kind_case {
        int type;
        std::set<int> races;
    };
    const std::set<int> all_but_ghost = [] {
        std::set<int> set;
        for (int r = 1; r < R_COUNT; r++) {
            if (r != R_GHOST) set.insert(r);
        }
        return set;
    }();
    // The last three rows are numbers that must admit nothing at all, rather than fall back to any
    // race. 255 is the largest value that survives the cast to byte in admitted().
    const kind_case cases[] = {
        {SUMMON_ANY, all_but_ghost},
        {SUMMON_ANT, {R_KOBOLD}},
        {SUMMON_SPIDER, {R_KOBOLD_CHIEF}},
        {SUMMON_HOUND, {R_WOLF, R_CUR}},
        {SUMMON_HYDRA, {R_THUG}},
        {SUMMON_CELESTIAL, {R_CUTPURSE}},
        {SUMMON_DEMON, {R_IMP}},
        {SUMMON_UNDEAD, {R_SHADE}},
        {SUMMON_DRAGON, {R_DRAKE}},
        {SUMMON_HIGH_DEMON, {R_IMP}},
        {SUMMON_HIGH_UNDEAD, {R_SHADE, R_QUEST_LORD, R_DEEP_ONE, R_FLASK}},
        {SUMMON_HIGH_DRAGON, {R_ANCIENT}},
        {SUMMON_WRAITH, {R_QUEST_LORD}},
        {SUMMON_UNIQUE, {R_WARLORD, R_QUEST_LORD, R_GRUSK, R_BERT, R_ANCIENT}},
        {SUMMON_HIGH_UNIQUE, {R_ANCIENT}},
        {SUMMON_ANIMAL, {R_RAT, R_WOLF, R_CUR}},
        {SUMMON_TROLL_KIN, {R_GRUSK}},
        {SUMMON_THIEF, {R_CUTPURSE}},
        {1, {}},
        {52, {}},
        {255, {}},
    };
    for (const kind_case &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.type));
        // Whole sets are compared, so a race wrongly admitted fails the row just as a missing one
        // does.
        EXPECT_EQ(admitted(c.type), c.races);
    }
}

TEST_F(Summoning, KinAreTheCastersSymbolAndNeverUnique)
{
    // Kin need a second global beside the kind: the symbol to match. A symbol of 0 has to match no
    // race.
    summon_kin_symbol = 'o';
    EXPECT_EQ(admitted(SUMMON_KIN), (std::set<int>{R_ORC, R_CAPTAIN, R_SCOUT}));
    summon_kin_symbol = 'T';
    EXPECT_EQ(admitted(SUMMON_KIN), std::set<int>{}) << "both trolls are unique";
    summon_kin_symbol = 0;
    EXPECT_EQ(admitted(SUMMON_KIN), std::set<int>{});
}

TEST_F(Summoning, ThievesAreKnownByAnyBlowThatSteals)
{
    // The theft sits in the blow with index 3, so the filter has to look beyond the first blows to
    // find it.
    races[R_ORC].blows[3] = monster_blow{BLOW_HIT, EFFECT_EAT_ITEM, 1, 1};
    // Moves the cutpurse's theft from blow 1 to blow 0 and from items to gold, so neither the
    // position nor the thing stolen may matter.
    races[R_CUTPURSE].blows[1] = monster_blow{};
    races[R_CUTPURSE].blows[0] = monster_blow{BLOW_HIT, EFFECT_EAT_GOLD, 1, 1};
    EXPECT_EQ(admitted(SUMMON_THIEF), (std::set<int>{R_ORC, R_CUTPURSE}));
    // The effect numbers are those of the blow-effect names.
    EXPECT_EQ(find_blow_effect("EAT_GOLD"), EFFECT_EAT_GOLD);
    EXPECT_EQ(find_blow_effect("EAT_ITEM"), EFFECT_EAT_ITEM);
}

TEST_F(Summoning, TheKindTableListsEachKindOnce)
{
    std::set<int> kinds;
    // insert() gives false in second for a type already in the set, so a repeated row fails and
    // prints its kind.
    for (const summon_filter_entry &row : summon_filter_table) EXPECT_TRUE(kinds.insert(row.type).second) << row.type;
}

// ---------------------------------------------------------------- summoning near a grid

TEST_F(Summoning, ASummonedMonsterComesAwakeInSightAndUndisguised)
{
    map_test::lay_out_level({
        "###########",
        "#@........#",
        "#.........#",
        "#....#....#",
        "#.........#",
        "#.........#",
        "###########",
    });
    let_only_come({R_FLASK});
    // A filter is put in force beforehand because the summon needs the hook for its own choice of
    // race. The check in the loop shows that the earlier filter is restored, not merely cleared.
    install_race_filter(test_drawable);
    for (int i = 0; i < 30; i++) {
        remove_all_monsters();
        ASSERT_TRUE(summon_monster_near(3, 3, 5, SUMMON_ANY));
        ASSERT_EQ(live_monsters().size(), 1u);
        const monster_instance &m = monster_list[live_monsters()[0]];
        EXPECT_EQ(m.race, R_FLASK);
        EXPECT_EQ(m.sleep, 0);
        EXPECT_EQ(m.mimic_kind, 0);
        EXPECT_LE(measure_grid_distance(3, 3, m.y, m.x), 2);
        EXPECT_TRUE(test_line_of_sight(3, 3, m.y, m.x));
        EXPECT_EQ(race_filter_hook, test_drawable) << "the filter in force before is back";
        expect_every_monster_sound();
    }
}

TEST_F(Summoning, ASummonBringsItsCompany)
{
    lay_out_room(16, 24);
    player->dungeon_level = 6;
    let_only_come({R_WOLF});
    ASSERT_TRUE(summon_monster_near(8, 12, 6, SUMMON_ANIMAL));
    // A single call has to bring at least six wolves, and the wide room leaves space for them.
    EXPECT_GE(count_of_race(R_WOLF), 6);
    for (int m : live_monsters()) EXPECT_EQ(monster_list[m].sleep, 0);
}

TEST_F(Summoning, SummonsFailWhereNothingMayCome)
{
    struct failure_case {
        const char *what;
        std::vector<std::string> rows;
        int level_feeling, type;
    };
    // Each row has one cause of failure. In the walled-in map there is floor at (1, 4) and (2, 4),
    // just two columns from the caster at (1, 2), but rock stands between, so being near is not
    // enough.
    const failure_case cases[] = {
        {"a themed level", {"#####", "#@..#", "#...#", "#####"}, 12, SUMMON_ANY},
        {"walled in", {"######", "#@.#.#", "####.#", "######"}, 0, SUMMON_ANY},
        {"no race of the kind", {"#####", "#@..#", "#...#", "#####"}, 0, SUMMON_HIGH_DRAGON},
        {"a kind that admits none", {"#####", "#@..#", "#...#", "#####"}, 0, 99},
    };
    for (const failure_case &c : cases) {
        SCOPED_TRACE(c.what);
        remove_all_monsters();
        map_test::lay_out_level(c.rows);
        // Written in every round, so the 12 of the first case does not carry over and make the
        // later ones fail for the wrong reason.
        level_feeling_state = static_cast<byte>(c.level_feeling);
        // The caster stands on the second grid of the first row, the player beside it.
        map_test::place_monster(R_ORC, 1, 2);
        EXPECT_FALSE(summon_monster_near(1, 2, 10, c.type));
        // The one monster left is the caster: a failed summon must not leave anything half placed.
        EXPECT_EQ(live_monsters().size(), 1u);
        EXPECT_EQ(race_filter_hook, nullptr);
    }
}

TEST_F(Summoning, SummonsNeverLandOnTheCasterThePlayerOrTraps)
{
    map_test::lay_out_level({
        "#######",
        "#.....#",
        "#..@..#",
        "#.....#",
        "#######",
    });
    // The glyph touches the caster's grid and the trap is two columns from it, so both lie where a
    // summoned monster could otherwise land.
    set_grid_feature(1, 2, FEAT_GLYPH);
    set_grid_feature(3, 4, FEAT_PLAYER_TRAP_FIRST);
    let_only_come({R_CUTPURSE});
    for (int i = 0; i < 40; i++) {
        remove_all_monsters();
        map_test::place_monster(R_ORC, 2, 2);
        if (!summon_monster_near(2, 2, 5, SUMMON_ANY)) continue;
        for (int m : live_monsters()) {
            const monster_instance &x = monster_list[m];
            // Passes over the orc, which was placed by hand and is not a result of the summon.
            if (x.race != R_CUTPURSE) continue;
            EXPECT_NE(level_map.feature[x.y][x.x], FEAT_GLYPH);
            EXPECT_NE(level_map.feature[x.y][x.x], FEAT_PLAYER_TRAP_FIRST);
        }
        expect_every_monster_sound();
    }
}

TEST_F(Summoning, AFixedSeedSummonsTheSameMonsters)
{
    lay_out_room(12, 20);
    auto summon_some = [&]() {
        remove_all_monsters();
        // The living count of each race goes back to zero, so both runs choose from the same
        // races.
        for (int r = 1; r < R_COUNT; r++) races[r].alive = 0;
        // Clears the whole generator record before seeding, so no field can carry over from the
        // run before.
        random_state = random_state_record{};
        seed_random_state(31337);
        for (int i = 0; i < 6; i++) summon_monster_near(6, 10, 12, SUMMON_ANY);
        std::vector<std::tuple<int, int, int, int>> seen;
        for (int m : live_monsters()) seen.emplace_back(monster_list[m].race, monster_list[m].y, monster_list[m].x,
                                                         monster_list[m].hp);
        return seen;
    };
    const auto first = summon_some();
    // Without this, two runs that summoned nothing would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(summon_some(), first);
}

// ---------------------------------------------------------------- breeding

TEST_F(Summoning, ABreederSurroundedOnEverySideCannotBreed)
{
    lay_out_room(8, 8);
    const int rat = map_test::place_monster(R_RAT, 3, 3);
    for (int k = 0; k < 8; k++) {
        const int d = straight_first_neighbours[k];
        // Odd steps put an orc and even steps granite, four of each, so both kinds of obstacle
        // must stop a breeder.
        if (k % 2) {
            map_test::place_monster(R_ORC, 3 + direction_dy[d], 3 + direction_dx[d]);
        } else {
            set_grid_feature(3 + direction_dy[d], 3 + direction_dx[d], FEAT_GRANITE);
        }
    }
    EXPECT_FALSE(breed_monster(rat));
    // The mark is one past the last index in use: five monsters fill 1 to 5, which gives 6.
    EXPECT_EQ(monster_high_mark, 6) << "the rat and its four orc neighbours";
    // Index 0 stands for no monster and 40 lies beyond the mark of 6. Both must be refused.
    EXPECT_FALSE(breed_monster(0));
    EXPECT_FALSE(breed_monster(40));
}

TEST_F(Summoning, AnOffspringTakesAFreeNeighbourAwakeAndAlone)
{
    lay_out_room(8, 8);
    // With this flag the race would bring company when placed normally, so the count of two below
    // shows that breeding leaves the company out.
    races[R_RAT].flags[0] |= RF1_FRIENDS;
    // The corner (1, 1) touches the rat at (2, 2), which leaves seven of its eight neighbours
    // free.
    map_test::move_player_to(1, 1);
    std::set<std::pair<int, int>> grids;
    for (int i = 0; i < 100; i++) {
        remove_all_monsters();
        const int rat = map_test::place_monster(R_RAT, 2, 2);
        ASSERT_TRUE(breed_monster(rat));
        ASSERT_EQ(live_monsters().size(), 2u) << "no friends come with it";
        const monster_instance &child = monster_list[live_monsters()[1]];
        EXPECT_EQ(child.race, R_RAT);
        EXPECT_EQ(child.sleep, 0);
        // The larger of the two offsets is 1 for diagonal neighbours as well as straight ones.
        EXPECT_EQ(std::max(std::abs(child.y - 2), std::abs(child.x - 2)), 1);
        grids.insert({child.y, child.x});
    }
    // Every neighbour but the player's grid is taken in time.
    EXPECT_EQ(grids.size(), 7u);
    EXPECT_EQ(grids.count({1, 1}), 0u);
    EXPECT_GE(breeder_count, 1);
}

TEST_F(Summoning, ABreederOnTheEdgeNeverBreedsOntoTheBorder)
{
    // A shade walks through walls; its offspring still stay inside the border.
    map_test::lay_out_level({
        "#####",
        "#@..#",
        "#####",
    });
    // From (1, 3) the one free grid inside the border is (1, 2). The first offspring takes it, so
    // a second could only go into the border and has to fail.
    const int shade = map_test::place_monster(R_SHADE, 1, 3);
    EXPECT_TRUE(breed_monster(shade));
    EXPECT_GT(level_map.monster_index[1][2], 0);
    EXPECT_FALSE(breed_monster(shade)) << "every free grid inside the border is taken";
}

}  // namespace
