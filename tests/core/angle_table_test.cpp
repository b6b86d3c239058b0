// Tests of the direction table read by starburst rooms and arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angle_table.h"
#include "core/core_state.h"

namespace {

// Checks angle_table with fixed directions and then against atan2 for every cell but the centre.
// Angles count 180 steps round the circle from east through up, with dy growing downwards.
// angle_of adds the centre so that negative offsets index from 0.
int angle_of(int dy, int dx) { return angle_table[ANGLE_TABLE_CENTER + dy][ANGLE_TABLE_CENTER + dx]; }

}  // namespace

TEST(AngleTable, CompassPointsAndDiagonals)
{
    const struct {
        int dy, dx, angle;
    } cases[] = {
        {0, 1, 0},     {0, 20, 0},    {-1, 0, 45},    {-20, 0, 45},   {0, -1, 90},   {1, 0, 135},
        {-10, 10, 23}, {-1, 1, 23},   {-10, -10, 68}, {10, -10, 113}, {10, 10, 158}, {-1, 20, 1},
        {1, 20, 179},  {20, 20, 158}, {-20, -20, 68},
    };
    for (const auto &c : cases) EXPECT_EQ(angle_of(c.dy, c.dx), c.angle) << "dy " << c.dy << " dx " << c.dx;
    EXPECT_EQ(angle_of(0, 0), ANGLE_TABLE_NONE);
}

TEST(AngleTable, EveryCellIsWithinOneStepOfItsAngle)
{
    const double pi = std::acos(-1.0);
    for (int dy = -ANGLE_TABLE_CENTER; dy <= ANGLE_TABLE_CENTER; dy++) {
        for (int dx = -ANGLE_TABLE_CENTER; dx <= ANGLE_TABLE_CENTER; dx++) {
            if (!dy && !dx) continue;
            int cell = angle_of(dy, dx);
            ASSERT_LE(cell, 179);
            // Half a turn is 90 steps: dy -10, dx 10 gives 22.5, and the stored 23 is just within
            // 0.5.
            double steps = std::atan2(-dy, dx) * 90.0 / pi;
            if (steps < 0) steps += 180.0;
            double off = std::fabs(cell - steps);
            // Measures across the wrap, so 0 against 179.8 is 0.2 off.
            if (off > 90.0) off = 180.0 - off;
            EXPECT_LE(off, 0.5) << "dy " << dy << " dx " << dx;
        }
    }
}
