// Tests of running: where a run stops in corridors of each shape (straight, bends,
// forks, room entrances, doors, corners), in the open beside a wall, at monsters and
// objects, by its count, and what the run command refuses.
#include "player/running.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/level_test_support.h"
#include "player/movement.h"

namespace {

using level_test::KIND_POTION;
using level_test::RACE_ORC;

// Lays out small maps and stands in for the turn loop, so a run can be played to its end within
// one call and its final grid checked.
class Running : public level_test::LevelFixture {
protected:
    // Runs from the player's grid in the direction until the run ends (the turn loop
    // takes a step while run_steps is set); the number of steps taken.
    static int run(int direction, int count = 0, bool torch = false)
    {
        // A count of 0 sets no limit, so the surroundings alone decide where the run ends.
        player->command_argument = static_cast<std::int16_t>(count);
        int steps = 0;
        player->energy_used = 0;
        // A direction starts a new run; the calls with 0 in the loop continue it.
        advance_run(direction);
        // The call that ends a run may do so without moving. Energy is therefore reset before each
        // call, and only a call that spent some counts as a step.
        if (player->energy_used) steps++;
        // The guard ends the loop if a run never stops. 2000 is well above the 999 steps a run
        // without a count is given.
        for (int guard = 0; player->run_steps && guard < 2000; guard++) {
            player->energy_used = 0;
            // Must come before the next step, because that step is decided by what the player
            // remembers.
            if (torch) remember_neighbours();
            advance_run(0);
            if (player->energy_used) steps++;
        }
        return steps;
    }

    // Marks the nine grids around and under the player, leaving their other flags alone. It does
    // not check bounds, so the player must not stand on the edge of the map; the walls around each
    // layout see to that.
    static void remember_neighbours()
    {
        for (int y = player->grid_y - 1; y <= player->grid_y + 1; y++)
            for (int x = player->grid_x - 1; x <= player->grid_x + 1; x++) level_map.grid_info[y][x] |= GRID_REMEMBERED;
    }

    // Row first, then column, the same order as the expected pairs.
    static std::pair<int, int> where() { return {player->grid_y, player->grid_x}; }
};

// One map with its start at "@", a keypad direction (6 is east, 3 south-east) and the grid where
// the run must end, both coordinates counted from 0 at the top left.
struct run_case {
    const char *name;
    std::vector<std::string> map;
    int direction;
    int stop_y, stop_x;
    // An empty list fills all three places with 0, so the case runs with no extra options.
    int options[3];   // options turned on for the case, 0 ending the list
};

TEST_F(Running, StopsWhereTheCorridorShapeSays)
{
    // In the first map the player starts at x = 1 and the far wall is at x = 8, so the run ends at
    // x = 7. Where a fork, side passage or door ends it, the stop is one grid short: the side
    // passage opens at x = 5 and the run ends at x = 4.
    const std::vector<run_case> cases = {
        {"a straight corridor ends at its far wall", {
             "#########",
             "#@......#",
             "#########"}, 6, 1, 7, {}},
        {"a bend is followed to the dead end", {
             "#######",
             "#@...##",
             "####.##",
             "####.##",
             "#######"}, 6, 3, 4, {}},
        {"a diagonal start into a corridor turns with it", {
             "#######",
             "#@#####",
             "##....#",
             "#######"}, 3, 2, 5, {}},
        {"a fork stops the run before it", {
             "#######",
             "####.##",
             "#@....#",
             "####.##",
             "#######"}, 6, 2, 3, {}},
        {"a side passage stops the run beside it", {
             "#########",
             "#####.###",
             "#@......#",
             "#########"}, 6, 2, 4, {}},
        {"a room entrance stops the run in the doorway", {
             "###########",
             "#####.....#",
             "#@........#",
             "#####.....#",
             "###########"}, 6, 2, 4, {}},
        {"a closed door stops the run before it", {
             "#########",
             "#@...+..#",
             "#########"}, 6, 1, 4, {}},
        {"an open door stops the run before it", {
             "#########",
             "#@...'..#",
             "#########"}, 6, 1, 4, {}},
        {"an open door is run through with run_ignore_doors", {
             "#########",
             "#@...'..#",
             "#########"}, 6, 1, 7, {OPT_run_ignore_doors}},
        {"a staircase stops the run", {
             "#########",
             "#@..>...#",
             "#########"}, 6, 1, 3, {}},
        {"a staircase is run past with run_ignore_stairs", {
             "#########",
             "#@..>...#",
             "#########"}, 6, 1, 7, {OPT_run_ignore_stairs}},
        {"rubble in the way stops the run", {
             "#########",
             "#@...:..#",
             "#########"}, 6, 1, 4, {}},
        {"a vein is a wall like any other", {
             "#########",
             "#@......%",
             "#########"}, 6, 1, 7, {}},
        {"beside a single wall the run ends where the wall does", {
             "#####.####",
             "#@.......#",
             "#........#",
             "#........#",
             "##########"}, 6, 1, 4, {}},
        {"in the middle of a room the run crosses to the far wall", {
             "##########",
             "#........#",
             "#@.......#",
             "#........#",
             "##########"}, 6, 2, 8, {}},
    };
    for (const run_case &c : cases) {
        lay_out(c.map);
        // Wipes the options so that none carries over from an earlier case; auto_more has to be
        // set after this, or it would be wiped too.
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        set_option(OPT_auto_more, true);
        for (int option : c.options)
            if (option) set_option(option, true);
        run(c.direction);
        EXPECT_EQ(where(), std::make_pair(c.stop_y, c.stop_x)) << c.name;
        // Shows that the run ended by itself. Had the guard in run() cut it off, steps would still
        // be left.
        EXPECT_EQ(player->run_steps, 0) << c.name;
    }
}

TEST_F(Running, UnknownCornersAreTakenOnlyWithRunUseCorners)
{
    // The corridor turns south at x = 4, but the walls beyond the bend are not yet
    // known: without run_use_corners that may be a junction. The player remembers what
    // lies beside each grid reached, as the light of a torch would show it.
    const std::vector<std::string> map = {
        "#######",
        "#@...##",
        "####.##",
        "####.##",
        "#######"};
    for (bool corners : {false, true}) {
        lay_out(map);
        // Column 5 lies just beyond the bend. It is forgotten after the layout, which makes the
        // map afresh for each setting.
        forget_grid(0, 5);
        forget_grid(1, 5);
        forget_grid(2, 5);
        set_option(OPT_run_use_corners, corners);
        // With the torch, standing at x = 3 reveals columns 2 to 4 but not 5. So the decision
        // whether to enter the bend at x = 4 falls while the walls behind it are still unknown.
        run(6, 0, true);
        if (corners) {
            EXPECT_EQ(where(), std::make_pair(3, 4)) << "the corner is followed";
        } else {
            EXPECT_EQ(where(), std::make_pair(1, 3)) << "the unknown bend stops the run";
        }
    }
}

TEST_F(Running, AKnownCornerIsGoneRoundOrCutAcross)
{
    const std::vector<std::string> map = {
        "#######",
        "#@...##",
        "####.##",
        "####.##",
        "#######"};
    lay_out(map);
    // The five steps are (1,2), (1,3), (1,4), (2,4) and (3,4).
    EXPECT_EQ(run(6), 5) << "the long way round the corner";
    EXPECT_EQ(where(), std::make_pair(3, 4));

    lay_out(map);
    set_option(OPT_run_cut_corners, true);
    // From (1,3) the run goes diagonally to (2,4) and leaves out (1,4), which saves one step. Only
    // the count can tell the two ways apart, as both end on the same grid.
    EXPECT_EQ(run(6), 4) << "the corner is cut";
    EXPECT_EQ(where(), std::make_pair(3, 4));
}

TEST_F(Running, MonstersAndObjectsStopTheRun)
{
    const std::vector<std::string> map = {
        "###########",
        "#@........#",
        "###########"};
    lay_out(map);
    place_monster(RACE_ORC, 1, 6);
    run(6);
    EXPECT_EQ(where(), std::make_pair(1, 5)) << "a seen monster ahead";

    lay_out(map);
    const int unseen = place_monster(RACE_ORC, 1, 8);
    // Hidden only after it is placed. The run then gets as far as x = 7, right beside the monster,
    // while the visible one at x = 6 stops it at x = 5, before contact.
    monster_list[unseen].visible = 0;
    run(6);
    EXPECT_EQ(where(), std::make_pair(1, 7)) << "an unseen monster is met, not foreseen";

    lay_out(map);
    place_object(KIND_POTION, 1, 5);
    run(6);
    EXPECT_EQ(where(), std::make_pair(1, 4)) << "a noticed object ahead";

    lay_out(map);
    const int o = place_object(KIND_POTION, 1, 5);
    // Without the mark the player does not know of the object, so the run goes onto its grid at x
    // = 5 instead of stopping at x = 4.
    object_list[o].marked = 0;
    run(6);
    EXPECT_EQ(where(), std::make_pair(1, 5)) << "an object not yet noticed is found underfoot";
}

TEST_F(Running, ACountLimitsTheStepsAndAConfusedPlayerCannotRun)
{
    lay_out({
        "###############",
        "#@............#",
        "###############"});
    // Five steps from x = 1 lead to x = 6, with open floor still ahead, so only the count can have
    // ended the run.
    EXPECT_EQ(run(6, 5), 5);
    EXPECT_EQ(where(), std::make_pair(1, 6));
    EXPECT_TRUE(player->pending_update & UPDATE_LIGHT_RADIUS) << "the light radius is put back";

    player->timed_effects[TIMED_CONFUSED] = 5;
    // With the direction already set the command has no need to ask, so no key is scripted. The
    // confusion must stop it before it moves or spends energy.
    player->command_direction = 6;
    player->energy_used = 0;
    start_running_command();
    EXPECT_EQ(where(), std::make_pair(1, 6));
    EXPECT_EQ(player->run_steps, 0);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(messages().back(), "混乱していて走れない！");
}

TEST_F(Running, TheCommandAsksADirectionAndRefusesAKnownWall)
{
    lay_out({
        "#########",
        "#@......#",
        "#########"});
    // North of the start is a wall the player knows, so the command refuses without spending a
    // turn.
    key('8');
    start_running_command();
    EXPECT_EQ(player->run_steps, 0);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(messages().back(), "行く手に壁がある！");

    player->command_direction = 0;   // as the next command starts
    key('6');
    start_running_command();
    EXPECT_EQ(player->energy_used, 100) << "the first step is taken at once";
    EXPECT_EQ(where(), std::make_pair(1, 2));
    // The first step is already taken, and 999 more are allowed because no count was given.
    EXPECT_EQ(player->run_steps, 999);
    while (player->run_steps) advance_run(0);
    EXPECT_EQ(where(), std::make_pair(1, 7));
    // Looks at every message, since a run that tried one step too many at the far wall would log
    // this one along the way.
    for (const std::string &m : messages()) EXPECT_NE(m, "壁が行く手をはばんでいる。") << "the run never bumps";
}

TEST_F(Running, StartingBesideWallsTellsACorridorFromTheOpen)
{
    lay_out({
        "#######",
        "#@....#",
        "#######"});
    start_run(6);
    // Walls on both sides mean a corridor: both wall flags are set and the open flag is not.
    EXPECT_EQ(player->run_in_open, 0);
    EXPECT_EQ(player->run_wall_left, 1);
    EXPECT_EQ(player->run_wall_right, 1);

    lay_out({
        "#######",
        "#.....#",
        "#.@...#",
        "#.....#",
        "#######"});
    start_run(6);
    // In the middle of the room no wall is adjacent, so the run counts as open and neither side
    // flag is set.
    EXPECT_EQ(player->run_in_open, 1);
    EXPECT_EQ(player->run_wall_left + player->run_wall_right, 0);

    // Still on the room's map; the arguments are direction, row, column. North of (1,1) is the
    // wall at (0,1), while east of (2,2) is floor.
    EXPECT_TRUE(is_known_wall_toward(8, 1, 1));
    EXPECT_FALSE(is_known_wall_toward(6, 2, 2));
    // Only the player's memory of this grid changes, not the wall itself. The same query must now
    // fail as a known wall and succeed as unseen.
    forget_grid(0, 1);
    EXPECT_FALSE(is_known_wall_toward(8, 1, 1)) << "a wall not remembered is not known";
    EXPECT_TRUE(is_unseen_toward(8, 1, 1));
    EXPECT_TRUE(is_unseen_toward(8, 0, 0)) << "outside the level";
}

}  // namespace
