// The energy gained per game turn at every speed, and at speeds beyond the table.
#include <gtest/gtest.h>

#include "world/world_state.h"

namespace {

TEST(EnergyBySpeed, GainDependsOnTheRangeOfTheSpeed)
{
    // Every speed of the table, range by range; 110 to 135 gain their speed - 100.
    constexpr int SPEED_LESS_100 = -1;
    // Both ends of a range are inclusive, and energy holds the constant gain or the -1 marker,
    // which no real gain can equal.
    struct speed_range {
        int first, last, energy;
    };
    const speed_range ranges[] = {
        {0, 69, 1},     {70, 86, 2},    {87, 94, 3},    {95, 99, 4},    {100, 103, 5},  {104, 105, 6},
        {106, 107, 7},  {108, 108, 8},  {109, 109, 9},  {110, 135, SPEED_LESS_100},     {136, 137, 36},
        {138, 139, 37}, {140, 141, 38}, {142, 143, 39}, {144, 146, 40}, {147, 149, 41}, {150, 152, 42},
        {153, 155, 43}, {156, 159, 44}, {160, 164, 45}, {165, 169, 46}, {170, 174, 47}, {175, 179, 48},
        {180, 199, 49},
    };
    int next = 0;
    for (const speed_range &r : ranges) {
        // A gap or an overlap stops the test here: after the range 0 to 69, the next one has to
        // start at 70.
        ASSERT_EQ(r.first, next) << "the ranges leave out a speed";
        for (int speed = r.first; speed <= r.last; speed++) {
            // Speed 110 gives 10 and 135 gives 35, which joins up with 9 at speed 109 and 36 at
            // 136.
            const int energy = r.energy == SPEED_LESS_100 ? speed - 100 : r.energy;
            EXPECT_EQ(energy_by_speed_table[speed], energy) << "speed " << speed;
            EXPECT_EQ(energy_for_speed(speed), energy) << "speed " << speed;
        }
        next = r.last + 1;
    }
    // The last range ends at 199, so next is 200 here; a longer table would hold speeds that the
    // loop never looked at.
    EXPECT_EQ(next, ENERGY_TABLE_SIZE);
}

TEST(EnergyBySpeed, SpeedsOutsideTheTableCountAsItsEnds)
{
    EXPECT_EQ(energy_for_speed(-20), 1);
    EXPECT_EQ(energy_for_speed(200), 49);
    EXPECT_EQ(energy_for_speed(255), 49);
}

}  // namespace
