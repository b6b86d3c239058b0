// Tests of the terminal front end's colours on 256-colour terminals: the nearest
// standard palette entry of a colour.

#include "frontend/term/term_palette.h"

#include <gtest/gtest.h>

namespace {

TEST(TermPalette, EveryStandardEntryIsItsOwnNearest)
{
    for (int index = 16; index < 256; index++) {
        byte r = 0, g = 0, b = 0;
        describe_256_color(index, &r, &g, &b);
        EXPECT_EQ(find_nearest_256_color(r, g, b), index) << index;
    }
}

TEST(TermPalette, ColoursGoToTheNearestCubeOrGreyEntry)
{
    struct colour_case {
        byte r, g, b;
        int index;
    } cases[] = {
        {0, 0, 0, 16},          // true black, never the themed entry 0
        {255, 255, 255, 231},
        {128, 128, 128, 244},   // the grey ramp beats the cube's 102 and 145
        {0xFF, 0x00, 0x00, 196},
        {0x2C, 0x5A, 0xF0, 27},
        {0xFF, 0x8C, 0x1A, 208},
        {50, 48, 52, 236},
    };
    for (const colour_case &c : cases) EXPECT_EQ(find_nearest_256_color(c.r, c.g, c.b), c.index) << c.index;
}

}  // namespace
