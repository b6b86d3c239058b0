// Tests of teleportation: the distance bands of the player's and a monster's long
// teleports and how they widen, the grids near a target, the level shift with its
// quest rules, and the searches that find no grid at all.
#include "magic/teleportation.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "support/fight_world.h"

namespace {

using namespace fight_world;

class Teleportation : public FightFixture {
protected:
    // Measures from where the player stands now, so passing the starting grid after a teleport
    // gives the distance travelled.
    static int player_distance_from(int y, int x) { return measure_grid_distance(player->grid_y, player->grid_x, y, x); }

    // Fills every floor grid of the level but the player's with rubble.
    static void fill_floor_but_player()
    {
        // The bounds leave the outer wall alone. A monster's grid is covered as well, so a test
        // that needs floor under its monster must put it back afterwards.
        for (int y = 1; y < player->level_height - 1; y++) {
            for (int x = 1; x < player->level_width - 1; x++) {
                if (y == player->grid_y && x == player->grid_x) continue;
                set_grid_feature(y, x, FEAT_RUBBLE);
            }
        }
    }
};

TEST_F(Teleportation, PlayerAwayKeepsToItsBandWhenTheLevelIsOpen)
{
    // From the middle of a room this large the whole band of 6 to 9 grids is open floor, so a
    // teleport of 10 never has to widen its search.
    lay_out_room(60, 190);
    for (std::uint32_t seed = 1; seed <= 40; seed++) {
        seed_random_state(seed);
        // Each seed starts from the same grid; otherwise the distance checked below would be
        // measured from the wrong place.
        map_test::move_player_to(30, 95);
        teleport_player_away(10);
        const int d = player_distance_from(30, 95);
        EXPECT_GE(d, 6);
        EXPECT_LE(d, 9);
        // The level map marks the player's grid with -1. The mark has to move along with the
        // player, leaving 0 on the old grid.
        EXPECT_EQ(level_map.monster_index[player->grid_y][player->grid_x], -1);
        EXPECT_EQ(level_map.monster_index[30][95], 0);
    }
}

TEST_F(Teleportation, PlayerAwayWidensTillItFindsTheFewFreeGrids)
{
    lay_out_room(30, 60);
    map_test::move_player_to(5, 5);
    fill_floor_but_player();
    // Two free grids only, far outside the first band of a teleport of 10.
    set_grid_feature(25, 50, FEAT_FLOOR);
    // Both grids are at least 45 columns from the player, so a teleport of 10 reaches them only if
    // its band keeps growing outwards.
    set_grid_feature(26, 55, FEAT_FLOOR);
    teleport_player_away(10);
    EXPECT_TRUE((player->grid_y == 25 && player->grid_x == 50) || (player->grid_y == 26 && player->grid_x == 55));

    // Nowhere to go at all: the search ends and the player stays.
    lay_out_room(30, 60);
    map_test::move_player_to(5, 5);
    fill_floor_but_player();
    // With rubble everywhere no band holds a landing grid, however wide it becomes. The call must
    // still return, and without moving the player.
    teleport_player_away(200);
    EXPECT_EQ(player->grid_y, 5);
    EXPECT_EQ(player->grid_x, 5);
}

TEST_F(Teleportation, LongTeleportOnASmallLevelStillLands)
{
    // No grid here is anywhere near 200 away from (6, 10), so the search has to accept much
    // shorter distances. The test asks only that the player has moved.
    lay_out_room(12, 20);
    for (std::uint32_t seed = 1; seed <= 20; seed++) {
        seed_random_state(seed);
        map_test::move_player_to(6, 10);
        teleport_player_away(200);
        EXPECT_FALSE(player->grid_y == 6 && player->grid_x == 10);
    }
}

TEST_F(Teleportation, MonsterSentAwayLandsInItsBandOrNearerAfterFailures)
{
    lay_out_room(60, 190);
    for (std::uint32_t seed = 1; seed <= 30; seed++) {
        seed_random_state(seed);
        const int m = spawn(R_ORC, 30, 95);
        // A target grid is planted so that the check for 0 below can show that the teleport makes
        // the monster forget it.
        monster_list[m].target_y = 3;
        monster_list[m].target_x = 3;
        send_monster_away(m, 40);
        const int d = measure_grid_distance(30, 95, monster_list[m].y, monster_list[m].x);
        EXPECT_GE(d, 20);
        EXPECT_LE(d, 40);
        // The map and the monster's own coordinates must agree after the move, or the monster
        // could not be found on its grid.
        EXPECT_EQ(level_map.monster_index[monster_list[m].y][monster_list[m].x], m);
        EXPECT_EQ(monster_list[m].target_y, 0);
        // Taking the orc away lets the next seed spawn its own at (30, 95) on an otherwise empty
        // level.
        remove_monster_by_index(m);
    }

    // A small level: 100 grids cannot be had, so the band moves nearer.
    lay_out_room(10, 20);
    map_test::move_player_to(1, 1);
    const int m = spawn(R_ORC, 5, 10);
    send_monster_away(m, 100);
    EXPECT_FALSE(monster_list[m].y == 5 && monster_list[m].x == 10);

    // Nowhere at all: the monster stays.
    fill_floor_but_player();
    // The fill has also buried the monster's grid, so its floor is restored. The only floor left
    // is then under the monster and under the player, and neither grid is free.
    set_grid_feature(monster_list[m].y, monster_list[m].x, FEAT_FLOOR);
    const int y = monster_list[m].y, x = monster_list[m].x;
    send_monster_away(m, 100);
    EXPECT_EQ(monster_list[m].y, y);
    EXPECT_EQ(monster_list[m].x, x);
}

TEST_F(Teleportation, PlayerNearATargetTakesTheClosestFreeFloor)
{
    lay_out_room(20, 40);
    map_test::move_player_to(2, 2);
    // The dagger makes the target grid itself unfit for landing although it is floor, so the
    // player has to end on a grid beside it, at most 2 away.
    place_object(KIND_DAGGER, 10, 20);
    for (std::uint32_t seed = 1; seed <= 20; seed++) {
        seed_random_state(seed);
        teleport_player_near(10, 20);
        EXPECT_LE(player_distance_from(10, 20), 2);
        EXPECT_FALSE(player->grid_y == 10 && player->grid_x == 20) << "the grid holds an object";
        // Going back to the far corner keeps a teleport that did nothing from passing the distance
        // check on the strength of the previous seed.
        map_test::move_player_to(2, 2);
    }
    fill_floor_but_player();
    teleport_player_near(10, 20);
    EXPECT_EQ(player->grid_y, 2) << "no floor anywhere: the search ends";
}

TEST_F(Teleportation, MonsterNearTheTargetLandsTwoToFourAway)
{
    lay_out_room(30, 60);
    map_test::move_player_to(15, 30);
    for (std::uint32_t seed = 1; seed <= 30; seed++) {
        seed_random_state(seed);
        const int m = spawn(R_ORC, 2, 2);
        // The monster is named by its grid, not by its index: the first pair of coordinates is
        // where it stands, the second the place to bring it to.
        teleport_monster_near(2, 2, 15, 30);
        const int d = measure_grid_distance(15, 30, monster_list[m].y, monster_list[m].x);
        // The lower bound matters as much as the upper one: the monster must not arrive right next
        // to the player.
        EXPECT_GE(d, 2);
        EXPECT_LE(d, 4);
        remove_monster_by_index(m);
    }
    const int m = spawn(R_ORC, 2, 2);
    fill_floor_but_player();
    set_grid_feature(2, 2, FEAT_FLOOR);
    teleport_monster_near(2, 2, 15, 30);
    // With no free floor near the target the failed search must leave the map's entry for the
    // monster where it was.
    EXPECT_EQ(level_map.monster_index[2][2], m);
}

TEST_F(Teleportation, LevelShiftDirections)
{
    player->dungeon_level = 0;
    shift_player_level(-1);
    EXPECT_EQ(player->dungeon_level, 1) << "the town only goes down";
    EXPECT_EQ(player->leaving_level, 1);
    EXPECT_TRUE(logged("あなたは床を突き破って沈んでいく。"));

    // The first shift has raised this flag, so it is cleared before the next one.
    player->leaving_level = 0;
    player->dungeon_level = 127;
    shift_player_level(-1);
    EXPECT_EQ(player->dungeon_level, 126);
    EXPECT_TRUE(logged("あなたは天井を突き破って宙へ浮いていく。"));

    quest_entry fixed{};
    fixed.quest_kind = QUEST_FIXED;
    fixed.active_level = 20;
    use_quests({quest_entry{}, fixed});
    // Ten seeds that all lead to level 19 show that the direction is forced here and not drawn at
    // random. The level is set back to 20 each time, since the shift itself changes it.
    for (std::uint32_t seed = 1; seed <= 10; seed++) {
        seed_random_state(seed);
        player->dungeon_level = 20;
        shift_player_level(-1);
        EXPECT_EQ(player->dungeon_level, 19) << "a fixed quest's level is left upwards";
    }

    player->dungeon_level = 20;
    player->leaving_level = 0;
    // The fixed quest is still in force on level 20, where upwards was the one way out. With this
    // option set that way is closed too, so the level stays and no departure is flagged.
    map_test::set_option(OPT_adult_ironman, true);
    shift_player_level(-1);
    EXPECT_EQ(player->dungeon_level, 20);
    EXPECT_EQ(player->leaving_level, 0);
    EXPECT_TRUE(logged("何も起こらなかった。"));
}

TEST_F(Teleportation, MonsterShiftOnAGuildQuestLevelSparesTheQuest)
{
    quest_entry guild{};
    guild.quest_kind = 3;
    guild.active_level = 12;
    guild.started = 1;
    use_quests({guild});
    player->guild_quest_level = 12;
    // The argument 3 is the index of a monster as the cause, where -1 stands for the player. Each
    // shift clears the started mark, so it is set again before the next.
    for (std::uint32_t seed = 1; seed <= 10; seed++) {
        seed_random_state(seed);
        player->dungeon_level = 12;
        quests[0].started = 1;
        shift_player_level(3);
        EXPECT_EQ(player->dungeon_level, 11);
        EXPECT_EQ(quests[0].started, 0);
        EXPECT_EQ(quests[0].active_level, 12) << "the quest itself goes on";
    }
    // The player's own magic counts as leaving.
    player->dungeon_level = 12;
    quests[0].started = 1;
    shift_player_level(-1);
    // The mark stays set here, unlike after a monster's shift, which is how the two causes can be
    // told apart.
    EXPECT_EQ(quests[0].started, 1);
}

}  // namespace
