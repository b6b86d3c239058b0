// The two sound-flow maps (rebuilds, updates within the budget, doors) and the scent
// trail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/map_test_support.h"
#include "world/sound_flow.h"

using namespace map_test;

namespace {

using SoundFlow = MapFixture;
using Scent = MapFixture;

// Makes an open floor with a wall one grid thick. No row holds a '@', so the caller has to place
// the player before it spreads sound or scent.
void lay_out_hall(int height, int width)
{
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (auto &row : rows) row.front() = row.back() = '#';
    rows.front() = rows.back() = std::string(width, '#');
    lay_out_level(rows);
}

// Coordinates go y before x, as in the map itself; 0 means that the sound has given the grid no
// value.
int flow_at(int map, int y, int x) { return level_map.sound_flow[map].values[y][x]; }

// A diagonal step costs the same as a straight one, so the longer axis is the step count. This
// holds where no wall forces a detour, as in the open hall.
int steps_between(int y1, int x1, int y2, int x2) { return std::max(std::abs(y1 - y2), std::abs(x1 - x2)); }

TEST_F(SoundFlow, RebuildNumbersEveryOpenGridByItsStepsFromThePlayer)
{
    lay_out_hall(15, 40);
    move_player_to(7, 10);
    // The first argument forces a rebuild and the second picks the map. A rebuild gives the
    // player's grid 100 and adds one for each step: grid 1,38 is 28 columns and 6 rows away and
    // gets 128.
    spread_sound_flow(true, 0);
    const sound_flow_map_record &flow = level_map.sound_flow[0];
    EXPECT_EQ(flow.budget, 100);
    EXPECT_EQ(flow.centre_y, 7);
    EXPECT_EQ(flow.centre_x, 10);
    for (int y = 1; y < 14; y++) {
        for (int x = 1; x < 39; x++) EXPECT_EQ(flow_at(0, y, x), 100 + steps_between(7, 10, y, x)) << y << "," << x;
    }
    EXPECT_EQ(flow_at(0, 0, 10), 0) << "walls get no value";
}

TEST_F(SoundFlow, ClosedAndSecretDoorsCarryOnlyTheFirstMap)
{
    lay_out_level({
        "###########",
        "#...#.....#",
        "#.@.+.....#",
        "#...#.....#",
        "#...S.....#",
        "#...:.....#",
        "###########",
    });
    // Both maps are built from the same grid, 2,2, so that they differ in the doors alone. The
    // first map numbers the closed door 102 and the floor behind it 103; the second gives the door
    // no value and so has no way into the far room.
    spread_sound_flow(true, 0);
    spread_sound_flow(true, 1);
    EXPECT_EQ(flow_at(0, 2, 4), 102);
    EXPECT_EQ(flow_at(0, 2, 5), 103);
    EXPECT_EQ(flow_at(0, 4, 4), 102) << "a secret door";
    EXPECT_EQ(flow_at(0, 5, 4), 0) << "rubble stops both";
    EXPECT_EQ(flow_at(1, 2, 4), 0);
    EXPECT_EQ(flow_at(1, 4, 4), 0);
    EXPECT_EQ(flow_at(1, 2, 6), 0) << "nothing reaches the far room";
    EXPECT_EQ(flow_at(1, 3, 3), 101);
}

TEST_F(SoundFlow, FillReachesFiftyFiveStepsAtMost)
{
    lay_out_hall(5, 80);
    move_player_to(2, 2);
    spread_sound_flow(true, 1);
    // 100 + 55 = 155 is the highest value a rebuild gives. Column 58 is open floor in this hall,
    // so its 0 comes from the step limit and not from a wall.
    EXPECT_EQ(flow_at(1, 2, 2 + 55), 155);
    EXPECT_EQ(flow_at(1, 2, 2 + 56), 0);
}

TEST_F(SoundFlow, StandingStillLeavesBothMapsUntouched)
{
    lay_out_hall(15, 40);
    move_player_to(7, 10);
    // On a fresh level even an unforced call builds the map, which gives the later calls something
    // to leave alone. The comparison is of raw bytes, so budget, centre and last update are
    // covered along with the values.
    spread_sound_flow(false, 0);
    spread_sound_flow(false, 1);
    level_map_record before;
    std::memcpy(&before, &level_map, sizeof before);
    spread_sound_flow(false, 0);
    spread_sound_flow(false, 1);
    EXPECT_EQ(std::memcmp(&before.sound_flow, &level_map.sound_flow, sizeof before.sound_flow), 0);

    // A short step in sight of the last update changes nothing either.
    move_player_to(7, 13);
    spread_sound_flow(false, 0);
    EXPECT_EQ(std::memcmp(&before.sound_flow[0], &level_map.sound_flow[0], sizeof before.sound_flow[0]), 0);
}

TEST_F(SoundFlow, LongerStepRenumbersTheGridsAroundThePlayerWithinTheBudget)
{
    lay_out_hall(15, 40);
    move_player_to(7, 10);
    spread_sound_flow(false, 0);
    move_player_to(7, 15);
    spread_sound_flow(false, 0);
    const sound_flow_map_record &flow = level_map.sound_flow[0];
    // The update erases outward from the new grid until it meets the old one, 5 steps away, and
    // takes those steps off the budget. The player's grid then gets 95 and the count rises again
    // to 100 at the old grid, so values still fall toward the player. Grid 7,21 is 6 steps away
    // and keeps 100 + 11 = 111.
    EXPECT_EQ(flow.budget, 95) << "five erase steps reach the old grid";
    EXPECT_EQ(flow.last_update_y, 7);
    EXPECT_EQ(flow.last_update_x, 15);
    // The centre moves with a rebuild and not with an update, so that the total distance walked
    // since the rebuild can be measured.
    EXPECT_EQ(flow.centre_x, 10);
    EXPECT_EQ(flow_at(0, 7, 15), 95);
    EXPECT_EQ(flow_at(0, 7, 10), 100);
    EXPECT_EQ(flow_at(0, 3, 17), 99);
    EXPECT_EQ(flow_at(0, 7, 21), 111) << "beyond the erased ring the old values stay";
    EXPECT_EQ(flow_at(0, 7, 4), 106);
}

TEST_F(SoundFlow, StepOutOfSightOfTheLastUpdateIsAnUpdate)
{
    lay_out_level({
        "#########",
        "#.......#",
        "#.#####.#",
        "#.#   #.#",
        "#########",
    });
    move_player_to(3, 1);
    spread_sound_flow(true, 0);
    // The move is two grids on either axis, too short to count by distance; the wall between the
    // two grids is what triggers the update.
    move_player_to(1, 3);
    spread_sound_flow(false, 0);
    // The erase goes round the wall in three steps to the old grid.
    EXPECT_EQ(level_map.sound_flow[0].budget, 97);
    EXPECT_EQ(flow_at(0, 1, 3), 97);
    EXPECT_EQ(flow_at(0, 2, 1), 99);
    EXPECT_EQ(flow_at(0, 3, 1), 100);
}

TEST_F(SoundFlow, WalkingFifteenGridsFromTheCentreRebuilds)
{
    lay_out_hall(15, 40);
    move_player_to(7, 5);
    spread_sound_flow(false, 1);
    move_player_to(7, 12);
    spread_sound_flow(false, 1);
    EXPECT_EQ(level_map.sound_flow[1].budget, 93);
    // The budget of 93 would easily cover 8 more steps. The rebuild comes because column 20 is 15
    // grids from the centre at column 5.
    move_player_to(7, 20);
    spread_sound_flow(false, 1);
    EXPECT_EQ(level_map.sound_flow[1].budget, 100);
    EXPECT_EQ(level_map.sound_flow[1].centre_x, 20);
    EXPECT_EQ(flow_at(1, 7, 5), 115);
}

TEST_F(SoundFlow, SpentBudgetRebuilds)
{
    lay_out_hall(15, 40);
    move_player_to(7, 10);
    spread_sound_flow(false, 0);
    int rebuilds = 0;
    // Swinging between columns 10 and 15 stays within 5 grids of the centre, so the budget alone
    // can force a rebuild. At 5 an update it falls to 10 after 18 updates. Whether the rebuild
    // comes on the 19th or the 20th, 40 updates hold exactly two.
    for (int i = 0; i < 40; i++) {
        move_player_to(7, i % 2 ? 10 : 15);
        const int before = level_map.sound_flow[0].budget;
        spread_sound_flow(false, 0);
        const int after = level_map.sound_flow[0].budget;
        EXPECT_GT(after, 0);
        if (after == 100) {
            EXPECT_LE(before - 5 - 5, 0);
            rebuilds++;
        } else {
            EXPECT_EQ(after, before - 5);
        }
    }
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(SoundFlow, PlayerOnAGridWithoutValueForcesARebuild)
{
    lay_out_hall(15, 40);
    move_player_to(7, 10);
    spread_sound_flow(false, 0);
    // A step of one grid in sight would normally change nothing. The lowered budget makes a
    // rebuild visible as a return to 100.
    level_map.sound_flow[0].budget = 40;
    level_map.sound_flow[0].values[7][11] = 0;
    move_player_to(7, 11);
    spread_sound_flow(false, 0);
    EXPECT_EQ(level_map.sound_flow[0].budget, 100);
    EXPECT_EQ(flow_at(0, 7, 11), 100);
}

TEST_F(SoundFlow, MonstersReachedByTheSoundForgetTheirTargets)
{
    lay_out_hall(5, 80);
    move_player_to(2, 2);
    // The near monster is 18 steps from the player, the far one 68 and so beyond the 55 that a
    // fill reaches. The far one keeps its target.
    const int near = place_monster(RACE_ORC, 2, 20);
    const int far = place_monster(RACE_ORC, 2, 70);
    for (int m : {near, far}) {
        monster_list[m].target_y = 3;
        monster_list[m].target_x = 9;
    }
    spread_sound_flow(true, 0);
    EXPECT_EQ(monster_list[near].target_x, 0);
    EXPECT_EQ(monster_list[near].target_y, 0);
    EXPECT_EQ(monster_list[far].target_x, 9);
}

TEST_F(SoundFlow, FlowSpreadsRoundTheLevelEdgeSafely)
{
    // A level without a border: the spreads stop at the level's edge.
    std::vector<std::string> rows(6, std::string(9, '.'));
    rows[0][0] = '@';
    lay_out_level(rows);
    spread_sound_flow(true, 0);
    EXPECT_EQ(flow_at(0, 5, 8), 108);
    // Row 6 and column 9 lie just outside this level of 6 by 9 but inside the arrays, so a spread
    // past the edge would leave a value there.
    EXPECT_EQ(flow_at(0, 6, 0), 0);
    EXPECT_EQ(flow_at(0, 0, 9), 0);
}

// --- scent ---

TEST_F(Scent, StampsTheGridsAroundThePlayerByTheirDistance)
{
    lay_out_hall(9, 9);
    move_player_to(4, 4);
    update_scent_map();
    EXPECT_EQ(level_map.scent_clock, 200);
    std::vector<std::string> ages;
    for (int y = 1; y < 8; y++) {
        std::string row;
        for (int x = 1; x < 8; x++) {
            // A stamp is the clock plus the grid's distance, so subtracting the clock leaves a
            // digit from 0 to 2 for the pattern.
            const int stamp = level_map.scent[y][x];
            row += stamp ? static_cast<char>('0' + stamp - level_map.scent_clock) : '-';
        }
        ages.push_back(row);
    }
    EXPECT_EQ(join_rows(ages), join_rows({
                                   "-------",
                                   "--222--",
                                   "-21112-",
                                   "-21012-",
                                   "-21112-",
                                   "--222--",
                                   "-------",
                               }));
    update_scent_map();
    // The clock counts down, so a lower stamp is a fresher one. The neighbour's 201 is replaced by
    // 199 + 1 = 200.
    EXPECT_EQ(level_map.scent_clock, 199);
    EXPECT_EQ(level_map.scent[4][4], 199);
    EXPECT_EQ(level_map.scent[4][5], 200);
}

TEST_F(Scent, WallsAndGridsOutOfSightAreNotStamped)
{
    lay_out_level({
        "#######",
        "#.....#",
        "#.#...#",
        "#.#@..#",
        "#######",
    });
    update_scent_map();
    EXPECT_EQ(level_map.scent[3][2], 0) << "a wall";
    EXPECT_EQ(level_map.scent[3][1], 0) << "behind the wall";
    EXPECT_EQ(level_map.scent[1][1], 0) << "a corner of the pattern";
    EXPECT_EQ(level_map.scent[2][1], 0) << "behind the wall's corner";
    EXPECT_EQ(level_map.scent[1][2], 202) << "a knight's move past the wall";
    EXPECT_EQ(level_map.scent[4][3], 0) << "the level's wall";
}

TEST_F(Scent, ClockWrapKeepsRecentStampsAndDropsOldOnes)
{
    lay_out_hall(9, 30);
    move_player_to(4, 4);
    // The next tick would bring the clock to 0, which as a stamp means no scent, so it wraps to
    // 200. Recent stamps rise by 200 with it: 30 becomes 230 and is still 30 behind the clock.
    // Stamps of 51 and 120 are dropped. Column 20 is far from the player, so the new pattern does
    // not touch these grids.
    level_map.scent_clock = 1;
    level_map.scent[2][20] = 30;
    level_map.scent[3][20] = 51;
    level_map.scent[4][20] = 120;
    update_scent_map();
    EXPECT_EQ(level_map.scent_clock, 200);
    EXPECT_EQ(level_map.scent[2][20], 230);
    EXPECT_EQ(level_map.scent[3][20], 0);
    EXPECT_EQ(level_map.scent[4][20], 0);
    EXPECT_EQ(level_map.scent[4][4], 200);
}

}  // namespace
