// Tests of the Windows program's colours: the 16-colour map, the gamma-corrected attr
// colours and the list of the display palette on 256-colour screens.
#include "frontend/win/win_colours.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/core_state.h"

namespace {

class WinColours : public ::testing::Test {
protected:
    // The colour table is global and the tests write to it, so it is reset before each test and
    // again afterwards for whatever runs next in the process.
    void SetUp() override { reset_color_table(); }
    void TearDown() override { reset_color_table(); }
};

TEST_F(WinColours, TheSixteenColourMapGoesIntoTheColourTableAndBack)
{
    const byte start[16] = {0, 7, 3, 12, 4, 2, 1, 6, 8, 11, 5, 14, 13, 10, 9, 6};
    for (int i = 0; i < 16; i++) EXPECT_EQ(vga_colour_map[i], start[i]) << i;
    for (int i = 16; i < COLOR_TABLE_SIZE; i++) EXPECT_EQ(vga_colour_map[i], 0) << i;

    copy_vga_map_to_color_table();
    // 12 is entry 3 of the start map above.
    EXPECT_EQ(color_table[3].text_index, 12);
    color_table[3].text_index = 9;   // as a "V:" line would
    copy_color_table_to_vga_map();
    EXPECT_EQ(vga_colour_map[3], 9);
    // Puts the start value back by hand, since the loop at the top expects it if the test is
    // repeated in the same process.
    vga_colour_map[3] = 12;
}

TEST_F(WinColours, GammaIsAppliedOnceWhenAboveZero)
{
    color_table[1] = {1, 128, 64, 255};
    rgb_colour plain[COLOR_TABLE_SIZE];
    // A gamma of 0 means no correction, so 128, 64 and 255 come out unchanged.
    compute_attr_colours(0, plain);
    EXPECT_EQ(plain[1].red, 128);
    EXPECT_EQ(plain[1].green, 64);
    EXPECT_EQ(plain[1].blue, 255);

    rgb_colour bright[COLOR_TABLE_SIZE];
    compute_attr_colours(128, bright);
    EXPECT_GT(bright[1].red, 128) << "a gamma below 256 brightens the middle";
    EXPECT_EQ(bright[1].blue, 255);

    // The palette takes the corrected colours as they are.
    rgb_colour palette[DISPLAY_PALETTE_SIZE];
    ASSERT_EQ(build_display_palette(false, nullptr, 0, bright, palette), BASE_COLOR_COUNT);
    // Correcting a second time would brighten the red beyond bright[1].red and fail here.
    EXPECT_EQ(palette[1].red, bright[1].red);
}

TEST_F(WinColours, TheDisplayPaletteLeavesRoomForTheGameColours)
{
    rgb_colour game[COLOR_TABLE_SIZE];
    compute_attr_colours(0, game);
    // One colour more than the limit, so that the call with the excessive count still has memory
    // behind every entry it names.
    std::vector<rgb_colour> tiles(TILE_PALETTE_COLOUR_LIMIT + 1, rgb_colour{1, 2, 3});
    rgb_colour palette[DISPLAY_PALETTE_SIZE];

    ASSERT_EQ(build_display_palette(true, tiles.data(), TILE_PALETTE_COLOUR_LIMIT, game, palette),
              TILE_PALETTE_COLOUR_LIMIT + BASE_COLOR_COUNT);
    EXPECT_EQ(palette[0].red, 1);
    // The tile colours come first, so game colour i is found at the tile count plus i.
    EXPECT_EQ(palette[TILE_PALETTE_COLOUR_LIMIT + 1].red, game[1].red);
    EXPECT_EQ(build_display_palette(true, tiles.data(), TILE_PALETTE_COLOUR_LIMIT + 1, game, palette), -1);
    EXPECT_EQ(build_display_palette(true, tiles.data(), 0, game, palette), -1) << "a tile set without colours";
}

}  // namespace
