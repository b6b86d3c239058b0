// Monster placement: the race choice by depth, the rules a single monster must pass
// and its first state, friends groups, escorts, company, the far spawn of world upkeep
// and fright; and that the thin test data set places monsters without ever hanging.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/random.h"
#include "data/data_file_list.h"
#include "data/parse_limits.h"
#include "data/parse_monster.h"
#include "data/parse_object.h"
#include "data/parse_quest.h"
#include "data/parse_terrain.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "support/data_test_support.h"
#include "support/placement_test_support.h"

namespace {

using namespace placement_test;

// The tests climb from the smallest step of placement to the largest: pick_race_for_depth draws a
// race, spawn_single_monster puts one monster on a grid, and the group, escort, company and far
// spawns build on these. They share the race table, the allocation table, the race filter, the
// player's depth and the random state, so a test that changes one of these between rounds has to
// put it back itself. After a batch of spawns many tests call expect_every_monster_sound.
class MonsterPlacement : public PlacementFixture {};

// ---------------------------------------------------------------- race choice by depth

TEST_F(MonsterPlacement, TownDrawsOnlyTownRacesAndTheDungeonNever)
{
    lay_out_room(10, 10);
    for (int i = 0; i < 300; i++) {
        const int town = pick_race_for_depth(0);
        // A draw may return 0 for no race, so this must hold before the result indexes the race
        // table.
        ASSERT_NE(town, 0);
        EXPECT_EQ(races[town].level, 0) << "race " << town;
        // 1 + i % 40 runs through depths 1 to 40, each of them at least seven times in 300 rounds.
        const int deep = pick_race_for_depth(1 + i % 40);
        ASSERT_NE(deep, 0);
        EXPECT_NE(races[deep].level, 0) << "race " << deep;
    }
}

TEST_F(MonsterPlacement, ACutoffAboveEveryAdmittedRaceIsLoweredUntilOneQualifies)
{
    allow_only({R_RAT});
    // The rat is the sole race admitted, so a draw for depth 60 has to fall back to it, however
    // shallow it is.
    for (int i = 0; i < 50; i++) EXPECT_EQ(pick_race_for_depth(60), R_RAT);
    allow_only({});
    // With nothing admitted the lowering has to end and return 0, not go on searching.
    EXPECT_EQ(pick_race_for_depth(60), 0);
    EXPECT_EQ(pick_race_for_depth(0), 0);
}

TEST_F(MonsterPlacement, DrawsSkipRacesThatMayNotComeNow)
{
    struct refusal {
        const char *what;
        int race;
        int alive;
        bool no_ghosts;
    };
    const refusal cases[] = {
        {"a unique already on the level", R_WARLORD, 1, false},
        {"a quest foe away from its level", R_QUEST_LORD, 0, false},
        {"a deep race on a shallow level", R_DEEP_ONE, 0, false},
        {"a ghost with ghosts switched off", R_GHOST, 0, true},
    };
    // The player stands at depth 20 while the draws below ask for depth 40. The deep race is still
    // refused, so its limit goes by the player's depth and not by the one asked for.
    player->dungeon_level = 20;
    for (const refusal &c : cases) {
        SCOPED_TRACE(c.what);
        races[c.race].alive = static_cast<byte>(c.alive);
        map_test::set_option(OPT_adult_no_player_ghosts, c.no_ghosts);
        // The rat is always admitted beside the race under test, so each draw has an answer and a
        // wrong one shows at once.
        allow_only({c.race, R_RAT});
        for (int i = 0; i < 40; i++) ASSERT_EQ(pick_race_for_depth(40), R_RAT);
        races[c.race].alive = 0;
    }
    // The quest foe comes on its own level, and the deep one once the depth is reached.
    player->dungeon_level = QUEST_LORD_DEPTH;
    // With a single race admitted, a result of 0 would mean it is still refused.
    allow_only({R_QUEST_LORD});
    EXPECT_EQ(pick_race_for_depth(QUEST_LORD_DEPTH), R_QUEST_LORD);
    player->dungeon_level = 30;
    allow_only({R_DEEP_ONE});
    EXPECT_EQ(pick_race_for_depth(30), R_DEEP_ONE);
}

TEST_F(MonsterPlacement, DrawsLeanTowardsTheDeeperOfSeveralRows)
{
    allow_only({R_RAT, R_CAPTAIN});
    int deeper = 0;
    const int draws = 4000;
    // Adds one for each captain drawn; the rat is the shallower of the two.
    for (int i = 0; i < draws; i++) deeper += pick_race_for_depth(8) == R_CAPTAIN;
    // Equal weights: one draw alone gives one half; the second and third draws raise it
    // to about 0.5 + 0.6 x 0.25 + 0.1 x 0.125, a little over 0.66.
    EXPECT_GT(deeper, draws * 60 / 100);
    // About 0.66 of 4000 is some 2650 captains, with a standard deviation near 30, so the limits
    // of 2400 and 2880 leave ample room. A single draw would give about 2000 and fail the lower
    // limit.
    EXPECT_LT(deeper, draws * 72 / 100);
}

// ---------------------------------------------------------------- a single monster

TEST_F(MonsterPlacement, RefusesEveryGridANewMonsterCannotTake)
{
    map_test::lay_out_level({
        "##########",
        "#@..+..^.#",
        "#........#",
        "##########",
    });
    // The layout puts an ordinary trap here; it is replaced by one from inside the range of
    // player's traps, and the last of that range goes to row 2, so more than one value is tried.
    level_map.feature[1][7] = FEAT_PLAYER_TRAP_FIRST + 3;
    set_grid_feature(2, 2, FEAT_GLYPH);
    set_grid_feature(2, 3, FEAT_PLAYER_TRAP_LAST);
    map_test::place_monster(R_ORC, 2, 5);
    struct grid_case {
        const char *what;
        int y, x, race;
        bool placed;
    };
    // The three bad races are tried on the same grid (2,6) that takes the orc in the last case, so
    // their refusal can only come from the race. That case must stay last, since it fills the
    // grid.
    const grid_case cases[] = {
        {"granite", 0, 3, R_ORC, false},
        {"granite, even for a wall shade", 0, 3, R_SHADE, false},
        {"a closed door", 1, 4, R_ORC, false},
        {"a glyph of warding", 2, 2, R_ORC, false},
        {"a player's trap", 2, 3, R_ORC, false},
        {"another player's trap", 1, 7, R_ORC, false},
        {"the player", 1, 1, R_ORC, false},
        {"another monster", 2, 5, R_ORC, false},
        {"above the level", -1, 3, R_ORC, false},
        {"beyond its width", 2, 10, R_ORC, false},
        {"far outside the arrays", 300, 900, R_ORC, false},
        {"no race", 2, 6, 0, false},
        {"a race beyond the table", 2, 6, R_COUNT, false},
        {"a negative race", 2, 6, -3, false},
        {"open floor", 2, 6, R_ORC, true},
    };
    for (const grid_case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = monster_live_count;
        EXPECT_EQ(spawn_single_monster(c.y, c.x, c.race, false), c.placed);
        // A refused spawn must leave the live count untouched, not just return false.
        EXPECT_EQ(monster_live_count, before + (c.placed ? 1 : 0));
    }
    // The player's grid holds -1 in the monster index, and the refused spawn on it must not
    // overwrite that.
    EXPECT_EQ(level_map.monster_index[1][1], -1);
    expect_every_monster_sound();
}

TEST_F(MonsterPlacement, AUniqueComesAtMostOnce)
{
    lay_out_room(12, 20);
    // The first warlord raises the race's alive count to 1, its limit, so the second is refused
    // even on an empty grid.
    EXPECT_TRUE(spawn_single_monster(5, 5, R_WARLORD, false));
    EXPECT_FALSE(spawn_single_monster(5, 9, R_WARLORD, false));
    EXPECT_EQ(races[R_WARLORD].alive, 1);

    // Random monsters by the dozen never bring a second of any unique.
    remove_all_monsters();
    // 150 spawns with their groups need far more room than a few slots, so a list of 400 is set up
    // first.
    use_list_of(400);
    for (int i = 0; i < 150; i++) spawn_monster_far_from_player(0, true);
    for (int r = 1; r < R_COUNT; r++) {
        if (races[r].flags[0] & RF1_UNIQUE_BIT) {
            EXPECT_LE(count_of_race(r), 1) << "race " << r;
        }
    }
    expect_every_monster_sound();
}

TEST_F(MonsterPlacement, QuestForcedDeepAndGhostRacesOnlyWhereTheyMayBe)
{
    lay_out_room(8, 8);
    // Depth 5 is wrong for both the quest foe and the deep race, and grid (3,3) stays free through
    // the three refusals, so it can be used again below.
    player->dungeon_level = 5;
    EXPECT_FALSE(spawn_single_monster(3, 3, R_QUEST_LORD, false)) << "away from the quest's level";
    EXPECT_FALSE(spawn_single_monster(3, 3, R_DEEP_ONE, false)) << "shallower than its own depth";
    EXPECT_FALSE(spawn_single_monster(3, 3, R_GHOST, false)) << "no bones to raise it from";
    player->dungeon_level = QUEST_LORD_DEPTH;
    EXPECT_TRUE(spawn_single_monster(3, 3, R_QUEST_LORD, false));
    player->dungeon_level = 30;
    EXPECT_TRUE(spawn_single_monster(3, 4, R_DEEP_ONE, false));
}

TEST_F(MonsterPlacement, AThemedLevelTakesNoNewcomersOnceItExists)
{
    lay_out_room(8, 8);
    // State 12 counts as a themed level and 10 does not. The refusal also needs level_exists, so a
    // themed level can still be filled while it is being built.
    level_feeling_state = 12;
    level_exists = false;
    EXPECT_TRUE(spawn_single_monster(3, 3, R_ORC, false)) << "while it is being built";
    level_exists = true;
    EXPECT_FALSE(spawn_single_monster(3, 4, R_ORC, false));
    level_feeling_state = 10;
    EXPECT_TRUE(spawn_single_monster(3, 4, R_ORC, false));
}

TEST_F(MonsterPlacement, ANewMonsterStartsWithItsRacesMeasure)
{
    lay_out_room(8, 8);
    player->dungeon_level = 30;
    // The starting values are random, so 200 rounds check the ranges and not single values.
    for (int i = 0; i < 200; i++) {
        // The last argument asks for a sleeping monster; the drake below is placed with false and
        // must have a sleep count of 0.
        ASSERT_TRUE(spawn_single_monster(3, 3, R_ORC, true));
        const int asleep = level_map.monster_index[3][3];
        const monster_instance &m = monster_list[asleep];
        EXPECT_GE(m.sleep, 10);
        EXPECT_LE(m.sleep, 20);
        EXPECT_GE(m.hp, 3);
        EXPECT_LE(m.hp, 24);
        EXPECT_EQ(m.hp, m.max_hp);
        EXPECT_EQ(m.mana, 7);
        EXPECT_LT(m.energy, 25);
        // The orc's speed of 110 may shift by one either way.
        EXPECT_GE(m.speed, 109);
        EXPECT_LE(m.speed, 111);
        EXPECT_EQ(m.y, 3);
        EXPECT_EQ(m.x, 3);

        ASSERT_TRUE(spawn_single_monster(4, 4, R_DRAKE, false));
        const monster_instance &d = monster_list[level_map.monster_index[4][4]];
        EXPECT_EQ(d.sleep, 0) << "placed awake";
        EXPECT_LT(d.energy, 10) << "FORCE_SLEEP races start with little energy";
        // Both grids must be empty again, or the next round's spawns would be refused.
        remove_monster_at_grid(3, 3);
        remove_monster_at_grid(4, 4);
    }
    EXPECT_TRUE(monster_shimmer_pending) << "the drake shimmers";

    ASSERT_TRUE(spawn_single_monster(5, 5, R_RAT, false));
    // The rat is a breeder, so placing one also raises the count of breeders.
    EXPECT_EQ(breeder_count, 1);
    EXPECT_EQ(races[R_RAT].alive, 1);
}

TEST_F(MonsterPlacement, HitPointsStayWithinWhatTheRecordHolds)
{
    lay_out_room(8, 8);
    player->dungeon_level = 40;
    ASSERT_TRUE(spawn_single_monster(3, 3, R_BIG, false));
    const monster_instance &big = monster_list[level_map.monster_index[3][3]];
    // Hit points are kept in a signed 16-bit field, so a larger total is held at 32767 and does
    // not wrap to a negative number.
    EXPECT_EQ(big.hp, 32767);
    EXPECT_EQ(big.max_hp, 32767);
    ASSERT_TRUE(spawn_single_monster(3, 4, R_WISP, false));
    const monster_instance &wisp = monster_list[level_map.monster_index[3][4]];
    // At the other end a new monster has at least 1 hit point, or it would start out dead.
    EXPECT_EQ(wisp.hp, 1);
    EXPECT_EQ(wisp.max_hp, 1);
    // With FORCE_MAXHP the orc gets 24, the top of the 3 to 24 that its roll can give.
    races[R_ORC].flags[0] |= RF1_FORCE_MAXHP;
    ASSERT_TRUE(spawn_single_monster(3, 5, R_ORC, false));
    EXPECT_EQ(monster_list[level_map.monster_index[3][5]].hp, 24);
}

TEST_F(MonsterPlacement, TheTheftAlarmPutsNewMonstersOnGuard)
{
    lay_out_room(8, 8);
    struct alarm_case {
        int alarm, depth;
        int low, high;   // on guard out of 2000
    };
    // The limits sit around 1600 and 800 of 2000, that is 80 percent for alarm 31 and 40 percent
    // for 33. Alarms 30, 35 and 45 give no guards, and neither does alarm 31 in the town.
    const alarm_case cases[] = {{31, 5, 1500, 1700}, {33, 5, 700, 900}, {35, 5, 0, 0}, {45, 5, 0, 0}, {30, 5, 0, 0},
                                {31, 0, 0, 0}};
    for (const alarm_case &c : cases) {
        SCOPED_TRACE("alarm " + std::to_string(c.alarm) + " at depth " + std::to_string(c.depth));
        theft_alarm = static_cast<byte>(c.alarm);
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        int guards = 0;
        for (int i = 0; i < 2000; i++) {
            // Odd rounds place an ordinary orc and even ones a unique, since the two differ in the
            // speed bit checked below.
            const int race = (i % 2) ? R_ORC : R_WARLORD;
            ASSERT_TRUE(spawn_single_monster(3, 3, race, true));
            const monster_instance &m = monster_list[level_map.monster_index[3][3]];
            if (m.state & MONSTER_STATE_ON_GUARD) {
                guards++;
                ASSERT_EQ(m.sleep, 0);
                // The haste lasts ten times the alarm plus 0 to 9, so alarm 31 gives 310 to 319.
                ASSERT_GE(m.haste_timer, c.alarm * 10);
                ASSERT_LT(m.haste_timer, c.alarm * 10 + 10);
                ASSERT_EQ((m.state & MONSTER_STATE_SPEED_VARIES_HIGH) != 0, race == R_ORC);
                // An orc without haste reaches 111 at most, so 118 or more shows that the haste is
                // already in the speed.
                ASSERT_GE(m.speed, 118) << "hasted";
            }
            // Removal frees the grid and also lowers the alive count; without that the next
            // warlord would be refused as a second unique.
            remove_monster_at_grid(3, 3);
        }
        EXPECT_GE(guards, c.low);
        EXPECT_LE(guards, c.high);
    }
}

TEST_F(MonsterPlacement, SpeedVariesForThreeInFourOrdinaryMonstersAndNoUnique)
{
    lay_out_room(8, 8);
    int varied = 0;
    for (int i = 0; i < 2000; i++) {
        ASSERT_TRUE(spawn_single_monster(3, 3, R_ORC, false));
        // Either bit counts as varied, whether the speed went up or down.
        varied += (monster_list[level_map.monster_index[3][3]].state &
                   (MONSTER_STATE_SPEED_VARIES_LOW | MONSTER_STATE_SPEED_VARIES_HIGH)) != 0;
        remove_monster_at_grid(3, 3);
        ASSERT_TRUE(spawn_single_monster(3, 3, R_WARLORD, false));
        // The whole state word must be 0 for the unique, which rules out both speed bits and any
        // other starting state.
        ASSERT_EQ(monster_list[level_map.monster_index[3][3]].state, 0u);
        ASSERT_EQ(monster_list[level_map.monster_index[3][3]].speed, 110);
        remove_monster_at_grid(3, 3);
    }
    // Three in four of 2000 is 1500, with a standard deviation near 19, so a margin of 100 is more
    // than five deviations.
    EXPECT_GT(varied, 1400);
    EXPECT_LT(varied, 1600);
}

TEST_F(MonsterPlacement, TownFolkThatDoNoHarmWanderTheStreets)
{
    lay_out_room(8, 12);
    player->dungeon_level = 0;
    struct town_case {
        int race;
        bool wanders;
    };
    // The thug is a town race too but does harm, so being a town race is not enough to make a
    // wanderer.
    const town_case cases[] = {{R_TOWNSMAN, true}, {R_CUR, true}, {R_THUG, false}};
    int x = 2;
    for (const town_case &c : cases) {
        SCOPED_TRACE("race " + std::to_string(c.race));
        ASSERT_TRUE(spawn_single_monster(3, x, c.race, false));
        EXPECT_EQ((monster_list[level_map.monster_index[3][x]].state & MONSTER_STATE_TOWN_WANDERER) != 0, c.wanders);
        x += 2;
    }
    // The opposite case: a race from the dungeon does not become a wanderer just because the
    // player is in the town.
    ASSERT_TRUE(spawn_single_monster(5, 2, R_CUTPURSE, false)) << "a dungeon race met in the town";
    EXPECT_EQ(monster_list[level_map.monster_index[5][2]].state & MONSTER_STATE_TOWN_WANDERER, 0u);
}

TEST_F(MonsterPlacement, DeepMonstersRaiseTheRatingAndTellTheCheat)
{
    lay_out_room(8, 8);
    map_test::set_option(OPT_cheat_hear, true);
    player->dungeon_level = 2;
    ASSERT_TRUE(spawn_single_monster(2, 2, R_CAPTAIN, false));
    // An ordinary monster adds half of the levels it is out of depth: the captain is level 8 and
    // the player at depth 2.
    EXPECT_EQ(level_rating, 3) << "(8 - 2) / 2";
    EXPECT_TRUE(logged("深層のモンスター (Orc captain)."));
    ASSERT_TRUE(spawn_single_monster(2, 3, R_WARLORD, false));
    // A unique adds twice the difference, so 16 comes on top of the captain's 3.
    EXPECT_EQ(level_rating, 3 + 16) << "2 x (10 - 2)";
    EXPECT_TRUE(logged("深層のユニーク・モンスター (Urgash the Warlord)。"));
    player->dungeon_level = 30;
    ASSERT_TRUE(spawn_single_monster(2, 4, R_GRUSK, false));
    // At depth 30 this unique is not out of depth, so the rating stays at 19, yet it is still
    // announced.
    EXPECT_EQ(level_rating, 19);
    EXPECT_TRUE(logged("ユニーク・モンスター (Grusk the Stout)。"));
}

// ---------------------------------------------------------------- groups and escorts

TEST_F(MonsterPlacement, FriendsGroupsAreHeldToTwoToEighteen)
{
    lay_out_room(20, 30);
    struct size_case {
        int asked, depth, low, high;
    };
    // The orcs are level 5: at depth 1 the size loses 1 + uniform(2).
    const size_case cases[] = {{1, 5, 2, 2}, {7, 5, 7, 7}, {40, 5, 18, 18}, {7, 1, 5, 6}, {2, 1, 2, 2}};
    // The size asked for includes the orc already placed: asking for 7 leaves 7 on the level, not
    // 8. Asking for 2 at depth 1 falls to 1 or 0 and is raised to 2 again.
    for (const size_case &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.asked) + " at depth " + std::to_string(c.depth));
        // Orcs left over from the case before would be counted in this one.
        remove_all_monsters();
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        ASSERT_TRUE(spawn_single_monster(10, 15, R_ORC, false));
        // Set after the first orc, which at depth 1 may raise the rating itself, so a later change
        // could only come from the friends.
        level_rating = 4;
        spawn_friends_group(10, 15, R_ORC, false, c.asked);
        EXPECT_GE(count_of_race(R_ORC), c.low);
        EXPECT_LE(count_of_race(R_ORC), c.high);
        EXPECT_EQ(static_cast<int>(live_monsters().size()), count_of_race(R_ORC));
        EXPECT_EQ(level_rating, 4) << "friends add nothing to the rating";
        expect_every_monster_sound();
    }
}

TEST_F(MonsterPlacement, FriendsGrowFromNeighbourToNeighbourAndStopWhenNoneIsLeft)
{
    map_test::lay_out_level({
        "#########",
        "#@......#",
        "###.#####",
        "#########",
    });
    ASSERT_TRUE(spawn_single_monster(1, 4, R_ORC, false));
    // 18 are asked for but only 7 grids can be reached, so the growth has to end when it runs out
    // of neighbours.
    spawn_friends_group(1, 4, R_ORC, false, 18);
    // Every open grid but the player's: 6 of the row and the one below.
    EXPECT_EQ(count_of_race(R_ORC), 7);
    expect_every_monster_sound();
}

TEST_F(MonsterPlacement, EscortsShareTheLeadersSymbolAreNoDeeperAndNeverUnique)
{
    lay_out_room(24, 40);
    use_list_of(200);
    monster_level = 8;
    player->dungeon_level = 8;
    // An orc unique shallower than the captain, and a common orc just deeper, which
    // the draws reach only when they are boosted.
    races[R_WARLORD].level = 7;
    // The big race gets the orc symbol and level 9, one deeper than the captain, so depth is what
    // keeps it out of the escort.
    races[R_BIG].symbol = 'o';
    races[R_BIG].level = 9;
    // The table holds the races by level, so it is rebuilt once the levels above have changed.
    build_table();
    // spawn_escorts puts in a filter of its own while it draws. It has to restore the one it
    // found, and having one in place beforehand makes a wrong restore visible.
    const allocation_filter outer = install_race_filter(test_drawable);
    for (int round = 0; round < 20; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        remove_all_monsters();
        ASSERT_TRUE(spawn_single_monster(12, 20, R_CAPTAIN, false));
        spawn_escorts(12, 20, R_CAPTAIN, false);
        EXPECT_EQ(race_filter_hook, test_drawable) << "the outer filter is back";
        int escorts = 0;
        for (int m : live_monsters()) {
            const int race = monster_list[m].race;
            // The leader is skipped here, since the check below is about its escorts.
            if (race == R_CAPTAIN) continue;
            escorts++;
            EXPECT_TRUE(race == R_ORC || race == R_SCOUT) << "race " << race;
        }
        EXPECT_EQ(count_of_race(R_CAPTAIN), 1);
        // Without this, a round that placed no escorts would pass the race check unnoticed.
        EXPECT_GT(escorts, 0);
        expect_every_monster_sound();
    }
    // Puts back the filter that was active before the test installed its own.
    install_race_filter(outer);
}

TEST_F(MonsterPlacement, AnEscortsSizeCountsItsLeader)
{
    lay_out_room(24, 40);
    monster_level = 8;
    player->dungeon_level = 8;
    // Escorts without friends of their own, so only the escort count is seen.
    races[R_ORC].flags[0] = 0;
    races[R_SCOUT].flags[0] = 0;
    // Collects the different escort counts, to show that the size is rolled and not fixed.
    std::set<int> sizes;
    for (int round = 0; round < 60; round++) {
        remove_all_monsters();
        ASSERT_TRUE(spawn_single_monster(12, 20, R_CAPTAIN, false));
        spawn_escorts(12, 20, R_CAPTAIN, false);
        const int escorts = static_cast<int>(live_monsters().size()) - 1;
        // The group numbers 12 to 18 with its leader, which leaves 11 to 17 escorts.
        EXPECT_GE(escorts, 11);
        EXPECT_LE(escorts, 17);
        sizes.insert(escorts);
    }
    // Seven sizes are possible; seeing more than three of them in 60 rounds rules out a fixed
    // size.
    EXPECT_GT(sizes.size(), 3u);
    // Under the plain ESCORT flag the group is smaller: 3 to 5 escorts beside the captain.
    races[R_CAPTAIN].flags[0] = RF1_ESCORT;
    for (int round = 0; round < 30; round++) {
        remove_all_monsters();
        ASSERT_TRUE(spawn_single_monster(12, 20, R_CAPTAIN, false));
        spawn_escorts(12, 20, R_CAPTAIN, false);
        const int escorts = static_cast<int>(live_monsters().size()) - 1;
        EXPECT_GE(escorts, 3);
        EXPECT_LE(escorts, 5);
    }
}

TEST_F(MonsterPlacement, AnEscortLeaderInACorridorGetsFewerEscorts)
{
    map_test::lay_out_level({
        "###############",
        "#@............#",
        "###############",
    });
    player->dungeon_level = 6;
    monster_level = 6;
    races[R_KOBOLD_CHIEF].flags[0] = RF1_ESCORTS;
    ASSERT_TRUE(spawn_single_monster(1, 7, R_KOBOLD_CHIEF, false));
    spawn_escorts(1, 7, R_KOBOLD_CHIEF, false);
    // Twelve grids beside the player's: the leader and eleven kobolds at most, never
    // the twelve to eighteen an open room would hold.
    EXPECT_EQ(count_of_race(R_KOBOLD), 11);
    expect_every_monster_sound();
}

TEST_F(MonsterPlacement, CompanyComesOnlyWhenAskedFor)
{
    lay_out_room(16, 30);
    player->dungeon_level = 6;
    monster_level = 6;
    // The last argument asks for company. Without it a wolf comes without its pack and the chief
    // without kobolds, so the live count goes 1, 2.
    ASSERT_TRUE(spawn_monster_with_company(8, 8, R_WOLF, false, false));
    EXPECT_EQ(monster_live_count, 1);
    ASSERT_TRUE(spawn_monster_with_company(8, 20, R_KOBOLD_CHIEF, false, false));
    EXPECT_EQ(monster_live_count, 2);

    remove_all_monsters();
    ASSERT_TRUE(spawn_monster_with_company(8, 8, R_WOLF, false, true));
    // The count includes the wolf placed first.
    EXPECT_GE(count_of_race(R_WOLF), 6);
    EXPECT_LE(count_of_race(R_WOLF), 10);
    ASSERT_TRUE(spawn_monster_with_company(8, 20, R_KOBOLD_CHIEF, false, true));
    EXPECT_GE(count_of_race(R_KOBOLD), 3);
    EXPECT_LE(count_of_race(R_KOBOLD), 5);
    expect_every_monster_sound();
    // The leader itself cannot stand on the wall, so the call fails even though company was asked
    // for.
    EXPECT_FALSE(spawn_monster_with_company(0, 0, R_WOLF, false, true)) << "on the border wall";
}

// ---------------------------------------------------------------- random monsters

TEST_F(MonsterPlacement, AFixedSeedPlacesTheSameMonsters)
{
    lay_out_room(20, 40);
    use_list_of(300);
    player->dungeon_level = 10;
    monster_level = 10;
    // Puts back what the last run changed before placing anything: monsters, alive counts, the
    // breeder count and the random state. A leftover alive count, for instance, would block a
    // unique and send the draws down another path.
    auto place_a_level = [&]() {
        remove_all_monsters();
        for (int r = 1; r < R_COUNT; r++) races[r].alive = 0;
        breeder_count = 0;
        // Seeding keeps the generator's index, so the index is put back too.
        random_state = random_state_record{};
        seed_random_state(4242);
        for (int i = 0; i < 12; i++) spawn_monster_far_from_player(5, true);
        // Each monster is recorded with its race, grid, hit points, sleep, energy, speed and
        // state, so a single random draw more or less is likely to show up.
        std::vector<std::tuple<int, int, int, int, int, int, int, std::uint32_t>> seen;
        for (int m : live_monsters()) {
            const monster_instance &x = monster_list[m];
            seen.emplace_back(x.race, x.y, x.x, x.hp, x.sleep, x.energy, x.speed, x.state);
        }
        return seen;
    };
    const auto first = place_a_level();
    // Guards against two nearly empty levels that would compare as equal without proving much.
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(place_a_level(), first);
}

TEST_F(MonsterPlacement, FarSpawnsKeepTheirDistanceAndFloor)
{
    lay_out_room(20, 60);
    use_list_of(300);
    player->dungeon_level = 10;
    monster_level = 10;
    map_test::move_player_to(10, 30);
    // A monster could walk on these staircases, but the far spawn must pick plain floor, so none
    // may turn up in row 3.
    for (int x = 1; x < 59; x++) set_grid_feature(3, x, FEAT_UP_STAIRCASE);
    // Races without company, so every monster is one the search put down itself.
    allow_only({R_CUTPURSE, R_DRAKE, R_IMP, R_KOBOLD});
    // The player is in the middle of 60 columns, so at a distance above 25 just the two ends of
    // the room are left, and the search has to find them.
    for (int i = 0; i < 40; i++) spawn_monster_far_from_player(25, false);
    ASSERT_GT(live_monsters().size(), 30u);
    for (int m : live_monsters()) {
        const monster_instance &x = monster_list[m];
        EXPECT_EQ(level_map.feature[x.y][x.x], FEAT_FLOOR);
        // The distance must be greater than the 25 asked for; a monster at exactly 25 would be too
        // near.
        EXPECT_GT(measure_grid_distance(x.y, x.x, 10, 30), 25);
    }
    expect_every_monster_sound();
}

TEST_F(MonsterPlacement, FarSpawnGivesUpWithAWarningWhereNothingFits)
{
    struct empty_case {
        const char *what;
        std::vector<std::string> rows;
        int distance;
    };
    const empty_case cases[] = {
        {"nothing but walls", {"####", "#@##", "####"}, 0},
        {"all the floor is too near", {"######", "#@...#", "######"}, 10},
    };
    for (const empty_case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh log for each case, or the first warning would also satisfy the second case.
        release_message_log();
        allocate_message_log();
        map_test::lay_out_level(c.rows);
        map_test::set_option(OPT_cheat_xtra, true);
        // In the second case the three free grids are within 3 of the player, so none is beyond 10
        // and the search has to give up.
        EXPECT_FALSE(spawn_monster_far_from_player(c.distance, false));
        EXPECT_TRUE(logged("警告！新たなモンスターを配置できません。"));
        EXPECT_EQ(monster_live_count, 0);
    }
}

TEST_F(MonsterPlacement, NoSuitableRaceMeansNoMonsterAndNoHang)
{
    lay_out_room(10, 10);
    // The filter refuses every race, so both spawns have to return false and not go on drawing.
    allow_only({});
    EXPECT_FALSE(spawn_random_monster_at(4, 4, false, true));
    EXPECT_FALSE(spawn_monster_far_from_player(0, false));
    // Every race at its limit: the draw finds nothing to give.
    remove_race_filter();
    // Now no filter is in the way, and the refusal comes from the limit of 0 alive for each race.
    for (int r = 1; r < R_COUNT; r++) races[r].max_alive = 0;
    EXPECT_EQ(pick_race_for_depth(30), 0);
    EXPECT_FALSE(spawn_monster_far_from_player(0, true));
    EXPECT_EQ(monster_live_count, 0);
}

// ---------------------------------------------------------------- fright

TEST_F(MonsterPlacement, FearIsSetWithinTheByteAndPanicKeepsAway)
{
    lay_out_room(8, 8);
    ASSERT_TRUE(spawn_single_monster(2, 2, R_ORC, false));
    ASSERT_TRUE(spawn_single_monster(2, 3, R_IMP, false));
    const int orc = level_map.monster_index[2][2];
    const int imp = level_map.monster_index[2][3];
    struct fear_case {
        int monster, amount;
        bool panic;
        int fear, min_range;
    };
    // Fear is held between 0 and 255: 300 becomes 255 and -5 becomes 0. The range of 100 is set
    // only when panic is asked for and some fear remains. The second case follows a panic on the
    // same orc and expects 0, so a call without panic also clears the old range. The imp cannot be
    // frightened at all.
    const fear_case cases[] = {
        {orc, 20, true, 20, 100}, {orc, 20, false, 20, 0}, {orc, 0, true, 0, 0},
        {orc, 300, false, 255, 0}, {orc, -5, true, 0, 0},  {imp, 20, true, 0, 0},
    };
    for (const fear_case &c : cases) {
        SCOPED_TRACE("amount " + std::to_string(c.amount));
        set_monster_fear(c.monster, c.amount, c.panic);
        EXPECT_EQ(monster_list[c.monster].fear, c.fear);
        EXPECT_EQ(monster_list[c.monster].min_range, c.min_range);
    }
    // Slot 0 and an index beyond the high mark are no monsters; the test is simply that both calls
    // return.
    set_monster_fear(0, 10, true);
    set_monster_fear(monster_high_mark + 5, 10, true);
}

// ---------------------------------------------------------------- the test data set

class MonsterPlacementDataSet : public data_test::scratch_lib_test {
protected:
    scoped_headless_terminal screen{80, 24};
    std::vector<monster_instance> monsters = std::vector<monster_instance>(512);
    std::vector<object_instance> objects = std::vector<object_instance>(512);

    void SetUp() override
    {
        scratch_lib_test::SetUp();
        // The data files are installed in the scratch library first, because the loads below read
        // them from there.
        for (const char *name : {"limits", "terrain", "object", "monster", "quest"}) install_fixture(name);
        load_named_data_file("limits");
        load_named_data_file("terrain");
        ASSERT_EQ(load_named_data_file("object"), 0);
        ASSERT_EQ(load_named_data_file("monster"), 0);
        load_named_data_file("quest");
        // This comes after the object and monster files, whose records the tables are built from.
        ASSERT_EQ(init_allocation_tables(), 0);
        for (int r = 1; r < monster_header.record_count; r++) {
            monster_info[r].alive = 0;
            // A unique may be alive once and other races 100 times; with a limit of 0 the draws
            // would find nothing.
            monster_info[r].max_alive = (monster_info[r].flags[0] & RF1_UNIQUE) ? 1 : 100;
        }
        *player = player_record{};
        player->level = 1;
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        // Messages must not stop to wait for a key, since nobody is there to press one.
        player_settings.option_bytes[OPT_auto_more] = 1;
        allocate_message_log();
        seed_random_state(99);
        monster_list = monsters.data();
        monster_high_mark = 1;
        monster_live_count = 0;
        object_list = objects.data();
        object_high_mark = 1;
        level_feeling_state = 0;
        level_exists = false;
    }

    void TearDown() override
    {
        // The list is cleared while monster_list still points at the fixture's vector; the
        // pointers are set to null only afterwards.
        clear_monster_list();
        free_allocation_tables();
        race_filter_hook = nullptr;
        monster_list = nullptr;
        object_list = nullptr;
        object_high_mark = 1;
        release_message_log();
        clear_level_map();
        *player = player_record{};
        scratch_lib_test::TearDown();
    }
};

TEST_F(MonsterPlacementDataSet, EveryDepthAndSummonKindEndsWithoutHanging)
{
    std::vector<std::string> rows(30, std::string(80, '.'));
    for (int y = 0; y < 30; y++) rows[y][0] = rows[y][79] = '#';
    rows[0] = rows[29] = std::string(80, '#');
    // Pillars stand at columns 10, 17, 24 and so on up to 66, so the summoning point at column 40
    // of this row is open floor.
    for (int x = 10; x < 70; x += 7) rows[15][x] = '#';
    rows[2][2] = '@';
    // The depths run from the town at 0 up to 127, with the player's depth and the monster level
    // set alike.
    for (int depth : {0, 1, 4, 10, 30, 40, 80, 127}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        // Monsters of the last depth are removed before the map they stand on is laid out again.
        clear_monster_list();
        map_test::lay_out_level(rows);
        player->dungeon_level = static_cast<std::int16_t>(depth);
        monster_level = static_cast<std::int16_t>(depth);
        for (int i = 0; i < 30; i++) spawn_monster_far_from_player(3, true);
        // The results are ignored: a type that finds no race may fail, but each of the 60 calls
        // has to end.
        for (int type = 0; type < 60; type++) summon_monster_near(15, 40, depth, type);
        for (int m = 1; m < monster_high_mark; m++) {
            const monster_instance &x = monster_list[m];
            if (x.race == 0) continue;
            ASSERT_TRUE(check_grid_in_level(x.y, x.x));
            ASSERT_FALSE(check_grid_blocks_sight(x.y, x.x));
            // The link must hold both ways: the grid a monster names has to name that monster.
            ASSERT_EQ(level_map.monster_index[x.y][x.x], m);
        }
        EXPECT_GT(monster_live_count, 0);
        // Summoning by kind narrows the draw with a filter, and one left behind would limit the
        // draws of the next depth.
        EXPECT_EQ(race_filter_hook, nullptr);
    }
}

}  // namespace
