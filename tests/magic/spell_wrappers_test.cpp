// The player's aimed projections and bursts: where each one goes from the player's grid
// and what its fixed damage type does there.
#include "magic/spell_wrappers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/targeting.h"
#include "support/magic_test_support.h"

namespace {

using strings = std::vector<std::string>;
using level_test::KIND_SWORD;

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
    cast_light_line(6);
    EXPECT_EQ(glow_map()[2], "#.*******#");   // the beam ends at the level's edge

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

}  // namespace
