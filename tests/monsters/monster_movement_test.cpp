// Tests of where monsters go: entry chances of monsters, doors and glyphs, the sound
// flow, fleeing with nowhere to go, hiding places, pack lurking by the player's
// exposure, town goals, and the step with its side directions.
#include "monsters/monster_movement.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_list.h"
#include "monsters/monster_steps.h"
#include "monsters/monster_turn.h"
#include "support/fight_world.h"
#include "world/sound_flow.h"

namespace {

using namespace fight_world;

// The helpers work on the shared level: the hiding ones make grids count as unseen without
// changing the terrain, so a test can choose between movement by sight and movement without it.
class MonsterMovement : public FightFixture {
protected:
    static void hide_grid(int y, int x)
    {
        // Only the three view bits are cleared and the rest of the grid's flags stay. The cast is
        // needed because ~ gives an int.
        level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~(GRID_IN_VIEW | GRID_SEEN | GRID_LINE_OF_FIRE));
    }
    static void hide_everything()
    {
        for (int y = 0; y < player->level_height; y++) {
            for (int x = 0; x < player->level_width; x++) hide_grid(y, x);
        }
    }
    static int entry(int monster, int y, int x)
    {
        // The bash answer is thrown away here; a test that cares about it calls
        // `rate_monster_entry` itself.
        bool bash = false;
        return rate_monster_entry(monster, y, x, &bash);
    }
};

TEST_F(MonsterMovement, EntryChancesAgainstOtherMonsters)
{
    races[R_DRAGON].flags[1] |= RF2_KILL_BODY;
    const int dragon = spawn(R_DRAGON, 2, 2);
    // All three stand next to the dragon, so one monster is rated against a weaker, a unique and
    // an equal neighbour.
    spawn(R_ORC, 2, 3);
    spawn(R_KING, 3, 3);     // unique, worth less than the dragon
    spawn(R_DRAGON, 1, 3);   // its equal
    EXPECT_EQ(entry(dragon, 2, 3), 100) << "a weaker non-unique is eaten";
    EXPECT_EQ(entry(dragon, 3, 3), 80) << "a unique is only pushed past";
    EXPECT_EQ(entry(dragon, 1, 3), 40);
    const int orc = spawn(R_ORC, 6, 6);
    spawn(R_GHOUL, 6, 7);
    EXPECT_EQ(entry(orc, 6, 7), 0) << "the weaker never gets past the stronger";
    EXPECT_EQ(entry(orc, 5, 6), 100);
    // The player: 0 for those that never strike.
    map_test::move_player_to(5, 5);
    EXPECT_EQ(entry(orc, 5, 5), 100);
    // The flag is set on the race, so the orc already on the map changes its answer for the same
    // grid from 100 to 0.
    races[R_ORC].flags[0] |= RF1_NEVER_BLOW;
    EXPECT_EQ(entry(orc, 5, 5), 0);
}

TEST_F(MonsterMovement, EntryChancesOfDoorsWallsAndGlyphs)
{
    const int orc = spawn(R_ORC, 2, 2);       // level 10, opens and bashes
    const int wolf = spawn(R_WOLF, 6, 2);     // neither
    races[R_THIEF].level = 5;
    const int thief = spawn(R_THIEF, 2, 10);  // opens only, a "p"
    // The offset from the first closed door is its kind: 0 is merely shut, 1 to 7 are locked ever
    // harder, and from 8 on the door is stuck.
    set_grid_feature(2, 3, FEAT_CLOSED_DOOR_FIRST);
    set_grid_feature(6, 3, FEAT_CLOSED_DOOR_FIRST);
    EXPECT_EQ(entry(orc, 2, 3), 50);
    EXPECT_EQ(entry(wolf, 6, 3), 0) << "no door skills: every door is 0";
    set_grid_feature(2, 11, FEAT_CLOSED_DOOR_FIRST + 7);
    races[R_THIEF].symbol = 'q';
    // Chances are whole numbers, rounded down: 1500 / 245 gives 6, and 2200 / 245 below gives 8.
    EXPECT_EQ(entry(thief, 2, 11), 6) << "15 x 100 / 245";
    races[R_THIEF].symbol = 'p';
    EXPECT_EQ(entry(thief, 2, 11), 8) << "people are handy with locks: 22 x 100 / 245";
    set_grid_feature(2, 11, FEAT_CLOSED_DOOR_FIRST + 8);
    EXPECT_EQ(entry(thief, 2, 11), 0) << "a stuck door cannot be opened";

    // Bashing: hp 30 / 15 + 10 + 20 = 32; a stuck door of strength 1: 32 x 100 / 120.
    bool bash = false;
    set_grid_feature(2, 3, FEAT_CLOSED_DOOR_FIRST + 9);
    // 3200 / 120 is 26.7, rounded down to 26. The flag tells the caller that the door will be
    // broken and not opened.
    EXPECT_EQ(rate_monster_entry(orc, 2, 3, &bash), 26);
    EXPECT_TRUE(bash);

    set_grid_feature(3, 2, FEAT_RUBBLE);
    EXPECT_EQ(entry(orc, 3, 2), 0);
    set_grid_feature(3, 2, FEAT_GLYPH);
    // The orc is level 10, so 10 x 100 / 400 = 2.5 becomes 2.
    EXPECT_EQ(entry(orc, 3, 2), 2) << "a glyph lets through level x 100 / 400";
    const int spirit = spawn(R_SPIRIT, 7, 10);
    set_grid_feature(7, 11, FEAT_GRANITE);
    EXPECT_EQ(entry(spirit, 7, 11), 100);
    // Passing through walls helps against granite but not against permanent rock.
    set_grid_feature(7, 11, FEAT_PERMANENT_FIRST);
    EXPECT_EQ(entry(spirit, 7, 11), 0);
}

TEST_F(MonsterMovement, OutOfViewItFollowsTheSoundFlowToThePlayer)
{
    lay_out({"###########",
             "#@........#",
             "########.##",
             "#........##",
             "###########"});
    spread_sound_flow(true, 0);
    spread_sound_flow(true, 1);
    // With nothing in view the orc cannot steer by sight, so the sound spread above is its only
    // guide.
    hide_everything();
    const int orc = spawn(R_ORC, 3, 2);
    // Any value above 1 starts the loop; from there on the distance has to follow the moves.
    monster_list[orc].distance = 9;
    int y, x;
    bool flee;
    // Along the lower corridor, up through the gap, along the upper one.
    std::vector<std::pair<int, int>> walk;
    for (int step = 0; step < 20 && monster_list[orc].distance > 1; step++) {
        ASSERT_TRUE(choose_monster_destination(orc, &y, &x, &flee, false));
        EXPECT_FALSE(flee);
        // The destination must be a neighbouring grid, because the test moves the orc straight
        // onto it.
        EXPECT_EQ(measure_grid_distance(y, x, monster_list[orc].y, monster_list[orc].x), 1);
        exchange_grid_occupants(monster_list[orc].y, monster_list[orc].x, y, x);
        walk.emplace_back(y, x);
    }
    EXPECT_EQ(monster_list[orc].distance, 1);
    // Twelve is the shortest way: six steps from (3, 2) to the gap at (2, 8), then six more to (1,
    // 2) beside the player.
    EXPECT_LE(walk.size(), 12u);
}

TEST_F(MonsterMovement, FrightenedWithNowhereToGoItTurnsToFight)
{
    lay_out({"#######",
             "#@....#",
             "#######"});
    const int orc = spawn(R_ORC, 1, 3);
    monster_list[orc].fear = 20;
    // A wanted distance of 25 cannot be had in a corridor of five grids, so the monster is
    // cornered and both fear and range must be reset.
    monster_list[orc].min_range = 25;
    int y, x;
    bool flee;
    ASSERT_TRUE(choose_monster_destination(orc, &y, &x, &flee, false));
    EXPECT_EQ(monster_list[orc].fear, 0);
    EXPECT_EQ(monster_list[orc].min_range, 1);
    EXPECT_EQ(y, player->grid_y);
    EXPECT_EQ(x, player->grid_x);
    EXPECT_TRUE(logged_containing("は戦いを決意した！"));
}

TEST_F(MonsterMovement, FrightenedOutOfSightWithoutFlowItRunsStraightAway)
{
    hide_everything();
    const int orc = spawn(R_ORC, 4, 4);   // the player is on (4, 7)
    monster_list[orc].fear = 20;
    int y, x;
    ASSERT_TRUE(choose_flee_destination(orc, &y, &x));
    EXPECT_EQ(y, 4);
    // It aims at the point opposite the player: he is 3 columns to the east, so 4 - 3 = 1.
    EXPECT_EQ(x, 1);
}

TEST_F(MonsterMovement, AHiddenCornerIsFoundAndBecomesTheTarget)
{
    lay_out({"###########",
             "#.........#",
             "#.........#",
             "#####.#####",
             "#####.#####",
             "#####..####",
             "###########"});
    map_test::move_player_to(1, 2);
    // The player sees the room; the passage south is out of sight.
    for (int y = 3; y <= 5; y++) {
        // The view is set by hand, so which grids count as hidden does not depend on the light or
        // on how sight is worked out.
        for (int x = 0; x < 11; x++) hide_grid(y, x);
    }
    const int orc = spawn(R_ORC, 2, 6);
    monster_list[orc].fear = 20;
    ASSERT_TRUE(search_hiding_place(orc));
    // The search reports its find through the monster's own target fields, not through its
    // arguments.
    const int ty = monster_list[orc].target_y, tx = monster_list[orc].target_x;
    EXPECT_GE(ty, 3) << "a grid down the passage";
    EXPECT_FALSE(level_map.grid_info[ty][tx] & GRID_SEEN);
    EXPECT_LE(measure_grid_distance(2, 6, ty, tx), 4);
}

TEST_F(MonsterMovement, ExposureIsLowInACorridorAndHighInARoom)
{
    lay_out({"#######",
             "#.....#",
             "#######"});
    map_test::move_player_to(1, 3);
    player->max_hp = player->hp = 50;
    EXPECT_EQ(rate_player_exposure(), 3) << "two open neighbours and full health";
    // The score is put back to 0 before each new rating, so that the figure from the last one does
    // not stand in for it.
    player->exposure_score = 0;
    player->hp = 10;
    EXPECT_EQ(rate_player_exposure(), 100) << "badly hurt";
    player->exposure_score = 0;
    player->hp = 50;
    map_test::light_area(0, 0, 2, 6);
    const int room = rate_player_exposure();
    EXPECT_TRUE(room == 9 || room == 100) << room;
}

TEST_F(MonsterMovement, WolvesLurkWhileThePlayerIsSafeInACorridor)
{
    lay_out({"#############",
             "#@..........#",
             "#############"});
    const int wolf = spawn(R_WOLF, 1, 6);
    monster_list[wolf].min_range = 1;
    // 3 is the score the test above gets for a healthy player in a corridor, and 100 further down
    // is the highest it sees.
    player->exposure_score = 3;
    int y, x;
    bool flee;
    choose_monster_destination(wolf, &y, &x, &flee, false);
    EXPECT_TRUE(flee) << "seen in the open, it keeps away";
    player->exposure_score = 100;
    ASSERT_TRUE(choose_monster_destination(wolf, &y, &x, &flee, false));
    EXPECT_FALSE(flee);
    // The player is at column 1 and the wolf at column 6, so a smaller column means it comes
    // nearer.
    EXPECT_LT(x, 6) << "it closes in";
}

TEST_F(MonsterMovement, TownDwellersHeadForShopsOrTheEdges)
{
    set_grid_feature(6, 12, FEAT_SHOP_FIRST + 3);
    const int m = spawn(R_THIEF, 2, 2);
    // The goal is drawn at random, so many seeds are tried, and each must give a shop or an edge
    // that can be entered by sight.
    for (std::uint32_t seed = 1; seed <= 60; seed++) {
        seed_random_state(seed);
        pick_town_wander_goal(m);
        const int ty = monster_list[m].target_y, tx = monster_list[m].target_x;
        // A target of (0, 0) means that no goal was set.
        ASSERT_TRUE(ty || tx);
        EXPECT_FALSE(check_grid_blocks_sight(ty, tx));
        const bool shop = ty == 6 && tx == 12;
        const bool edge = ty == 2 || ty == 7 || tx == 2 || tx == 13;
        EXPECT_TRUE(shop || edge) << ty << "," << tx;
    }
}

TEST_F(MonsterMovement, EqualOffsetsPreferSidesByTheTurn)
{
    const int orc = spawn(R_ORC, 1, 1);
    // The goal (4, 4) is 3 down and 3 across from the orc. With the diagonal blocked, neither side
    // step is better, and the parity of the turn decides.
    set_grid_feature(2, 2, FEAT_GRANITE);   // the straight diagonal is walled
    map_test::move_player_to(7, 12);
    for (int turn : {2, 3}) {
        game_turn = turn;
        // The same two variables carry the goal in and the chosen step out, so they must be set
        // again for each turn.
        int y = 4, x = 4;
        bool bash;
        ASSERT_TRUE(choose_monster_step(orc, &y, &x, false, &bash));
        if (turn % 2 == 0) {
            EXPECT_EQ(y, 1) << "east on even turns";
            EXPECT_EQ(x, 2);
        } else {
            EXPECT_EQ(y, 2) << "south on odd turns";
            EXPECT_EQ(x, 1);
        }
    }
}

TEST_F(MonsterMovement, AFrightenedMonsterSteppingOntoThePlayerTurnsOnIt)
{
    lay_out({"#####",
             "#@..#",
             "#####"});
    const int orc = spawn(R_ORC, 1, 2);
    monster_list[orc].fear = 5;
    int y = 1, x = 1;
    bool bash;
    // Fleeing, its only way is through the player.
    set_grid_feature(1, 3, FEAT_GRANITE);
    for (int tries = 0; tries < 20 && !logged_containing("があなたに向き直った！"); tries++) {
        y = 1;
        // The goal lies beyond the player, which draws the orc onto his grid. Goal and fear are
        // set anew for each try because the call may change them.
        x = 0;
        monster_list[orc].fear = 5;
        choose_monster_step(orc, &y, &x, true, &bash);
    }
    EXPECT_TRUE(logged_containing("があなたに向き直った！"));
    EXPECT_EQ(monster_list[orc].fear, 0);
}

}  // namespace
