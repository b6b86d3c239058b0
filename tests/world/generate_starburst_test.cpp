// Tests of starburst caves on a bare granite level: thin or outside rectangles are
// refused, caves stay within their rectangles (39 x 61 for the large room, 21 x 29 for
// the small), a floor cave is walled and marked as a room, a solid feature is laid only
// over floor, and the rooms claim their blocks.
#include "world/generate_starburst.h"

#include "support/level_generation_fixture.h"

namespace {

using namespace generation_test;

// The middle of a 66 x 198 level, so that even the large room, reaching 19 rows and 30 columns
// each way, stays inside: rows 14 to 52 and columns 69 to 129.
constexpr int CENTRE_Y = 33, CENTRE_X = 99;

// Every test starts again from solid granite, so whatever differs afterwards was made by the cave.
// When nothing has changed, measure_changes leaves top and left at 1000 and bottom and right at
// -1, which passes any bounds check, so a test has to ask for some size as well.
class Starbursts : public LevelGeneration {
protected:
    // The rows and columns of the grids no longer granite or marked.
    static void measure_changes(int *top, int *left, int *bottom, int *right)
    {
        *top = *left = 1000;
        *bottom = *right = -1;
        for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
            for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
                // Granite that carries the room mark still counts as changed, so a stray mark
                // outside the span is caught even where the rock itself was left alone.
                if (feature_at(y, x) == FEAT_GRANITE && !(level_map.grid_info[y][x] & GRID_ROOM)) continue;
                *top = std::min(*top, y);
                *bottom = std::max(*bottom, y);
                *left = std::min(*left, x);
                *right = std::max(*right, x);
            }
        }
    }
};

TEST_F(Starbursts, ThinOrOutsideRectanglesAreRefused)
{
    // A side needs at least four grids: 10 to 13 is accepted, 10 to 12 is refused in either
    // direction. Row 66 and column 198 lie one past the last, while the rectangle over the whole
    // level, 0 to 65 by 0 to 197, is allowed.
    const struct {
        int y1, x1, y2, x2;
        bool drawn;
    } cases[] = {{10, 10, 13, 13, true},  {10, 10, 12, 20, false}, {10, 10, 20, 12, false},
                 {-1, 10, 20, 30, false}, {10, 10, 66, 30, false}, {10, 190, 20, 198, false},
                 {0, 0, 65, 197, true}};
    for (const auto &c : cases) {
        prepare_granite_level(10);
        seed(1);
        EXPECT_EQ(draw_starburst(c.y1, c.x1, c.y2, c.x2, true, FEAT_FLOOR, true), c.drawn)
            << c.y1 << "," << c.x1 << " " << c.y2 << "," << c.x2;
    }
}

TEST_F(Starbursts, RoomsKeepToTheirSpans)
{
    const struct {
        bool large;
        int half_height, half_width;
    } cases[] = {{false, 10, 14}, {true, 19, 30}};
    for (const auto &c : cases) {
        int widest = 0;
        for (std::uint32_t value = 1; value <= 30; value++) {
            prepare_granite_level(10);
            seed(value);
            ASSERT_TRUE(build_starburst_room(CENTRE_Y, CENTRE_X, c.large));
            int top, left, bottom, right;
            measure_changes(&top, &left, &bottom, &right);
            EXPECT_GE(top, CENTRE_Y - c.half_height);
            EXPECT_LE(bottom, CENTRE_Y + c.half_height);
            EXPECT_GE(left, CENTRE_X - c.half_width);
            EXPECT_LE(right, CENTRE_X + c.half_width);
            // One seed may give a small cave, so only the widest of the thirty is held to a
            // minimum: more than 14 columns for the small room, more than 30 for the large.
            widest = std::max(widest, right - left + 1);
        }
        // The caves fill much of their span.
        EXPECT_GT(widest, c.half_width) << (c.large ? "large" : "small");
    }
}

TEST_F(Starbursts, AFloorCaveIsARoomWalledInOuterWall)
{
    for (std::uint32_t value = 1; value <= 20; value++) {
        prepare_granite_level(30);
        seed(value);
        // The fifth argument lights the cave and the last makes it a room, so these floors must
        // carry the room mark and no glow.
        ASSERT_TRUE(draw_starburst(CENTRE_Y - 10, CENTRE_X - 14, CENTRE_Y + 10, CENTRE_X + 14, false, FEAT_FLOOR, true));
        int floors = 0;
        for (int y = CENTRE_Y - 10; y <= CENTRE_Y + 10; y++) {
            for (int x = CENTRE_X - 14; x <= CENTRE_X + 14; x++) {
                if (feature_at(y, x) != FEAT_FLOOR) continue;
                floors++;
                EXPECT_TRUE(level_map.grid_info[y][x] & GRID_ROOM);
                EXPECT_FALSE(level_map.grid_info[y][x] & GRID_GLOWING);
                // All eight neighbours are looked at, so a gap in the wall at a diagonal corner
                // fails too.
                for (int d = 0; d < 8; d++) {
                    EXPECT_NE(feature_at(y + direction_dy[keypad_neighbours[d]], x + direction_dx[keypad_neighbours[d]]), FEAT_GRANITE)
                        << "seed " << value << " floor " << y << "," << x;
                }
            }
        }
        // Without a minimum, a cave that opened no floor at all would pass, since the checks above
        // run only on floor grids.
        EXPECT_GT(floors, 20);
    }
}

TEST_F(Starbursts, SolidFeaturesAreLaidOnlyOverFloor)
{
    prepare_granite_level(30);
    // The floor strip covers rows 31 to 35 and is wider than the rectangle of columns 85 to 113,
    // so rubble more than two rows from the centre would have replaced granite.
    carve(CENTRE_Y - 2, CENTRE_X - 20, CENTRE_Y + 2, CENTRE_X + 20);
    seed(3);
    ASSERT_TRUE(draw_starburst(CENTRE_Y - 10, CENTRE_X - 14, CENTRE_Y + 10, CENTRE_X + 14, true, FEAT_RUBBLE, false));
    int rubble = 0;
    for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
        for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
            if (feature_at(y, x) != FEAT_RUBBLE) continue;
            rubble++;
            EXPECT_LE(std::abs(y - CENTRE_Y), 2) << y << "," << x;
            EXPECT_TRUE(level_map.grid_info[y][x] & GRID_GLOWING);
        }
    }
    EXPECT_GT(rubble, 0);

    // Solid here does not mean impassable: a staircase and a broken door count, while granite and
    // magma do not.
    const struct {
        int feature;
        bool solid;
    } kinds[] = {{FEAT_FLOOR, false},       {FEAT_HIDDEN_TRAP, true}, {FEAT_BROKEN_DOOR, true}, {FEAT_SHOP_FIRST, false},
                 {FEAT_TRAP_LAST, false},   {FEAT_CLOSED_DOOR_FIRST, true}, {FEAT_RUBBLE, true}, {FEAT_MAGMA, false},
                 {FEAT_GRANITE, false},     {FEAT_PLAYER_TRAP_FIRST, false}, {FEAT_UP_STAIRCASE, true},
                 {FEAT_DOWN_SHAFT, true}};
    for (const auto &k : kinds) EXPECT_EQ(is_solid_starburst_feature(k.feature), k.solid) << k.feature;
}

TEST_F(Starbursts, ACaveNeverOpensAVault)
{
    prepare_granite_level(30);
    // The grids keep their granite and get only the flag, so it is the flag alone that has to hold
    // the cave back.
    level_map.grid_info[CENTRE_Y][CENTRE_X] |= GRID_VAULT;
    level_map.grid_info[CENTRE_Y][CENTRE_X + 1] |= GRID_VAULT;
    seed(5);
    ASSERT_TRUE(draw_starburst(CENTRE_Y - 10, CENTRE_X - 14, CENTRE_Y + 10, CENTRE_X + 14, false, FEAT_FLOOR, false));
    // Never opened up (though the cave around may wall them in).
    EXPECT_NE(feature_at(CENTRE_Y, CENTRE_X), FEAT_FLOOR);
    EXPECT_NE(feature_at(CENTRE_Y, CENTRE_X + 1), FEAT_FLOOR);
}

TEST_F(Starbursts, StarburstRoomsClaimTheirBlocks)
{
    const struct {
        int type, block_row, block_column;
        int rows, columns;   // blocks claimed
    } cases[] = {{ROOM_STARBURST, 2, 8, 2, 3}, {ROOM_LARGE_STARBURST, 2, 8, 4, 6}};
    for (const auto &c : cases) {
        prepare_granite_level(10);
        seed(2);
        ASSERT_TRUE(place_room(c.block_row, c.block_column, c.type));
        int used = 0;
        for (int r = 0; r < BLOCK_ROWS_MAX; r++) {
            for (int b = 0; b < BLOCK_COLUMNS_MAX; b++) used += level_builder.block_used[r][b];
        }
        // The level is fresh and holds one room, so the sum of the used flags is that room's
        // claim: 2 x 3 = 6 blocks for the small one, 4 x 6 = 24 for the large.
        EXPECT_EQ(used, c.rows * c.columns) << c.type;
        EXPECT_EQ(count_rooms_of_type(c.type), 1);
    }
}

}  // namespace
