// The player's aimed projections and bursts: where each one goes from the player's grid
// and what its fixed damage type does there.
#include "magic/spell_wrappers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/targeting.h"
#include "support/fight_world.h"
#include "support/magic_test_support.h"

namespace {

using strings = std::vector<std::string>;
using level_test::KIND_SWORD;

// The aim argument of the casts below is a direction: 6 sends the projection along the row to the
// right, and 5 sends it at the target set beforehand.
class SpellWrappers : public magic_test::MagicFixture {};

TEST_F(SpellWrappers, LightLineLightsTheWayInTheDirectionOrToTheTarget)
{
    lay_out({
        "##########",
        "#........#",
        "#@.......#",
        "#........#",
        "##########",
    });
    // The player stands at (2, 1). That grid stays dark, columns 2 to 8 light up and the wall in
    // column 9 is unmarked.
    cast_light_line(6);
    EXPECT_EQ(glow_map()[2], "#.*******#");   // the beam ends at the level's edge

    // The target lies one row up and three columns on, so the beam enters row 1 at column 3,
    // passes the target at column 4 and lights column 5 before it leaves the row.
    set_grid_target(1, 4);
    cast_light_line(5);
    EXPECT_EQ(glow_map()[1], "#..***...#");   // through the target and on
}

TEST_F(SpellWrappers, StoneToMudAndDoorDestructionStopAtTheFirstObstacle)
{
    lay_out({
        "############",
        "#@..#..+...#",
        "############",
    });
    // The first cast opens the wall in column 4 and goes no further: the door in column 7 is still
    // there, shown as a question mark by the feature map. With the wall gone, the second cast
    // reaches the door.
    cast_stone_to_mud(6, 20);
    EXPECT_EQ(feature_map()[1], "#......?...#");
    cast_stone_to_mud(6, 20);
    EXPECT_EQ(level_map.feature[1][7], FEAT_FLOOR);

    lay_out({
        "############",
        "#@.'.^+.+..#",
        "############",
    });
    set_grid_feature(1, 5, FEAT_TRAP_FIRST);
    // The open door in column 3 and the trap in column 5 are cleared in passing. The closed door
    // in column 6 goes too but ends the beam, so the one in column 8 remains.
    cast_door_destruction(6);
    EXPECT_EQ(feature_map()[1], "#.......?..#");
}

TEST_F(SpellWrappers, BurstsAroundThePlayerMakeAndBreakDoors)
{
    lay_out({
        "#####",
        "#...#",
        "#.@.#",
        "#...#",
        "#####",
    });
    // The sword keeps its grid from becoming a door or a trap. With the player's own grid also
    // spared, seven of the nine grids change.
    place_object(KIND_SWORD, 1, 1);
    EXPECT_TRUE(create_doors_around());
    EXPECT_EQ(feature_map(), (strings{
                                 "#####",
                                 "#.??#",
                                 "#?.?#",
                                 "#???#",
                                 "#####",
                             }));
    EXPECT_TRUE(destroy_doors_around());
    EXPECT_EQ(feature_map(), (strings{"#####", "#...#", "#...#", "#...#", "#####"}));

    create_traps_around();
    EXPECT_EQ(level_map.feature[2][1], FEAT_HIDDEN_TRAP);
    EXPECT_EQ(level_map.feature[2][2], FEAT_FLOOR);
    EXPECT_EQ(level_map.feature[1][1], FEAT_FLOOR);
}

// --- the wrappers on real monsters ---

namespace on_monsters {

using namespace fight_world;

class WrappersOnMonsters : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        lay_out_room(21, 61);
        map_test::move_player_to(10, 10);
        player->level = 20;
        player->stat_index[STAT_CHR] = 37;   // no charm is saved against
    }
};

TEST_F(WrappersOnMonsters, EachFixedTypeBoltDoesItsOneThing)
{
    const int m = spawn(R_WOLF, 10, 14, 100);
    monster_instance &wolf = monster_list[m];
    // Starting at half of its 100 hit points leaves room for the whole heal, 50 + 30 = 80.
    wolf.hp = 50;
    cast_monster_heal(6, 30);
    EXPECT_EQ(wolf.hp, 80);
    cast_monster_haste(6);
    EXPECT_GE(wolf.haste_timer, 50);
    cast_monster_slow(6);
    EXPECT_GE(wolf.slow_timer, 2);
    cast_monster_confusion(6, 10);
    EXPECT_GT(wolf.confusion, 0);
    cast_monster_scare(6, 10);
    EXPECT_GT(wolf.fear, 0);
    // The drain finds the 80 hit points the heal left, 80 - 25 = 55, so the four casts between
    // them must do no damage.
    cast_life_drain(6, 25);
    EXPECT_EQ(wolf.hp, 55);
    // This cast has to come last, since it takes the wolf out of the line of fire.
    cast_teleport_other(6);
    EXPECT_TRUE(wolf.y != 10 || wolf.x != 14);
}

TEST_F(WrappersOnMonsters, SleepFallsOnTheNeighboursOnly)
{
    // The near wolf touches the player diagonally; the far one stands three columns away, in plain
    // view but out of reach.
    const int near = spawn(R_WOLF, 11, 11, 100);
    const int far = spawn(R_WOLF, 10, 13, 100);
    EXPECT_TRUE(sleep_adjacent_monsters());
    EXPECT_EQ(monster_list[near].sleep, 500);
    EXPECT_EQ(monster_list[far].sleep, 0);
}

TEST_F(WrappersOnMonsters, TheEvilAuraCursesStatisticsAndExperience)
{
    bool cursed = false;
    // The aura's effect is random, so it is unleashed until the curse's message appears, at most
    // 60 times. Experience, statistics and messages are reset before each try, so the checks below
    // measure a single curse.
    for (int i = 0; i < 60 && !cursed; i++) {
        player->experience = player->max_experience = 4000;
        for (int s = 0; s < STAT_COUNT; s++) player->stat_current[s] = player->stat_maximum[s] = 18;
        forget_messages();
        unleash_random_aura(6);
        cursed = logged("あなたは悪しきオーラに包み込まれた。");
    }
    ASSERT_TRUE(cursed);
    EXPECT_EQ(player->experience, 3000);
    // The maximum loses a quarter of the experience that is left, 3000 / 4 = 750, and ends at
    // 3250.
    EXPECT_EQ(player->max_experience, 4000 - 3000 / 4);
    for (int s = 0; s < STAT_COUNT; s++) EXPECT_LT(player->stat_maximum[s], 18) << s;
}

}  // namespace on_monsters

}  // namespace
