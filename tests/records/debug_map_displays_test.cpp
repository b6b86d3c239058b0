// The debug map displays: the grid query's keys and marks, the scent ages and the noise
// flow's directions drawn over the map panel, and the map redrawn afterwards.
#include <gtest/gtest.h>

#include <string>

#include "records/debug_map_displays.h"
#include "support/records_world.h"
#include "world/map_display.h"

namespace {

// Draws the debug maps over a small level and inspects the screens recorded at each wait for a
// key, since the marks are gone once the command returns. Tests write flags, scent or noise into
// the shared level map, queue the menu keys plus one to dismiss the display, and read single cells
// by grid position.
class DebugMaps : public records_world::RecordsWorld {
protected:
    void SetUp() override
    {
        RecordsWorld::SetUp();
        // With the panel at the origin, grid (y, x) is drawn y rows and x columns from the map's
        // corner, which cell_at_wait relies on.
        player->panel_row = 0;
        player->panel_col = 0;
    }

    // The map cell of a grid as the screen showed it at the wait for a key.
    static char cell_at_wait(std::size_t wait, int y, int x)
    {
        const std::string &text = screens_at_waits[wait][MAP_SCREEN_ROW + y];
        const std::size_t col = static_cast<std::size_t>(MAP_SCREEN_COL + x);
        // A recorded row may end before the wanted column; that cell counts as blank.
        return col < text.size() ? text[col] : ' ';
    }
};

TEST_F(DebugMaps, QueryKeysChooseTheirFlags)
{
    EXPECT_EQ(find_grid_query_flag('m'), GRID_REMEMBERED);
    EXPECT_EQ(find_grid_query_flag('0'), GRID_REMEMBERED);
    EXPECT_EQ(find_grid_query_flag('V'), GRID_GREATER_VAULT);
    EXPECT_EQ(find_grid_query_flag('5'), GRID_FEELING);
    EXPECT_EQ(find_grid_query_flag('v'), GRID_IN_VIEW);
    EXPECT_EQ(find_grid_query_flag('x'), 0);
}

TEST_F(DebugMaps, TheQueryMarksTheGridsWithTheFlagThenRedrawsTheMap)
{
    level_map.grid_info[1][1] |= GRID_ROOM;
    level_map.grid_info[0][0] |= GRID_ROOM;
    level_map.grid_info[2][2] |= GRID_ROOM;
    // The first key picks the room flag and the second dismisses the marked map, so wait 1 holds
    // the marks.
    keys("r");
    keys(" ");
    query_grid_flags_debug();
    ASSERT_GE(screens_at_waits.size(), 2u);
    EXPECT_EQ(cell_at_wait(1, 1, 1), '*');
    // All three grids carry the flag, yet only (1, 1) gets the star: (0, 0) shows '#' and (2, 2)
    // shows '@'.
    EXPECT_EQ(cell_at_wait(1, 0, 0), '#');
    EXPECT_EQ(cell_at_wait(1, 2, 2), '@');
    EXPECT_EQ(cell_at_wait(1, 1, 2), ' ');
    EXPECT_NE(screens_at_waits[1][0].find("Press any key."), std::string::npos);
    EXPECT_EQ(row(MAP_SCREEN_ROW + 1).find('*'), std::string::npos) << "the map is drawn again";
}

TEST_F(DebugMaps, ScentAgesShowTheirLastDigit)
{
    level_map.scent_clock = 100;
    // 113 against a clock of 100 shows '3', the last digit of 113 and of the difference 13 alike.
    // A scent of 0 leaves the cell blank.
    level_map.scent[1][1] = 113;
    level_map.scent[2][2] = 100;
    level_map.scent[1][2] = 0;
    keys("S ");
    show_flow_debug_map();
    ASSERT_GE(screens_at_waits.size(), 2u);
    EXPECT_EQ(screens_at_waits[1][0], "Scent ages");
    EXPECT_EQ(cell_at_wait(1, 1, 1), '3');
    EXPECT_EQ(cell_at_wait(1, 2, 2), '@');
    EXPECT_EQ(cell_at_wait(1, 1, 2), ' ');
}

TEST_F(DebugMaps, NoiseDirectionsPointDownTheFlow)
{
    // The lowest value, 100, lies at (2, 2). Directions are keypad digits: from (1, 1) it is down
    // and right, 3; from (1, 2) straight down, 2; the lowest grid itself shows 5.
    level_map.sound_flow[0].values[2][2] = 100;
    level_map.sound_flow[0].values[1][1] = 101;
    level_map.sound_flow[0].values[1][2] = 101;
    keys("ND ");
    show_flow_debug_map();
    ASSERT_GE(screens_at_waits.size(), 3u);
    EXPECT_EQ(cell_at_wait(2, 1, 1), '3');
    EXPECT_EQ(cell_at_wait(2, 1, 2), '2');
    EXPECT_EQ(cell_at_wait(2, 2, 2), '5');
    // Takes the noise values out of the shared map again so that they do not outlast this test.
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++) level_map.sound_flow[0].values[y][x] = 0;
}

}  // namespace
