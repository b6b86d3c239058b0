// Tests of the random generator: fixed sequences from fixed seeds (the savefile and
// the seeded flavours, town and artifacts depend on them), uniformity, the dice, the
// normal draw, rounding division and the front end's private draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "core/core_state.h"
#include "core/random.h"

namespace {

// Each test starts from the program-start state and leaves the globals as it found them.
class Random : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The generator state and the private seed are globals shared with the rest of the test
        // program, so all three are kept for TearDown to put back.
        saved_state = random_state;
        saved_private_seed = private_seed;
        saved_private_seed_set = private_seed_set;
        // The words are all zero here, so a test that wants the main generator has to seed it
        // through use_main_generator.
        random_state = random_state_record{{0}, 0, 1, 0};
    }
    void TearDown() override
    {
        random_state = saved_state;
        private_seed = saved_private_seed;
        private_seed_set = saved_private_seed_set;
    }
    // Seeding keeps the index where it is, so the index is set to 0 by hand; otherwise the same
    // seed would give different numbers depending on earlier draws.
    static void use_main_generator(std::uint32_t seed)
    {
        random_state.quick_mode = 0;
        random_state.random_index = 0;
        seed_random_state(seed);
    }
    static std::vector<std::int32_t> draw(std::uint32_t m, int count)
    {
        std::vector<std::int32_t> values;
        for (int i = 0; i < count; i++)
            values.push_back(pick_random_below(m));
        return values;
    }
    // Compares each field of the state. Equal states mean that no draw was consumed, since a draw
    // moves either the main generator or the quick value.
    static bool same_state(const random_state_record &a, const random_state_record &b)
    {
        for (int i = 0; i < RANDOM_WORD_COUNT; i++)
            if (a.random_words[i] != b.random_words[i])
                return false;
        return a.random_index == b.random_index && a.quick_mode == b.quick_mode && a.quick_value == b.quick_value;
    }

    random_state_record saved_state{};
    std::uint32_t saved_private_seed = 0;
    byte saved_private_seed_set = 0;
};

// Worked out separately from the seeding rule, the 630 warm-up steps and the step rule.
TEST_F(Random, SeedGivesTheKnownSequence)
{
    use_main_generator(12345);
    EXPECT_EQ(draw(100, 10), (std::vector<std::int32_t>{50, 6, 12, 67, 74, 32, 3, 34, 36, 83}));
    EXPECT_EQ(draw(RANDOM_RANGE_LIMIT, 4),
              (std::vector<std::int32_t>{134122099, 187401632, 231791263, 230954315}));
    // Ten draws and then four moved the index from 0 to 14, one step each, so none of them had to
    // be drawn again.
    EXPECT_EQ(random_state.random_index, 14);

    // A seed of 0 is as valid as others and has its own fixed sequence.
    use_main_generator(0);
    EXPECT_EQ(draw(6, 12), (std::vector<std::int32_t>{4, 5, 0, 2, 1, 4, 3, 4, 4, 1, 1, 5}));
}

TEST_F(Random, SameSeedSameSequenceAndTheIndexIsKept)
{
    use_main_generator(777);
    std::vector<std::int32_t> first = draw(1000, 200);
    use_main_generator(777);
    EXPECT_EQ(draw(1000, 200), first);

    // An index other than 0 shows that seeding fills the words but leaves the position alone.
    random_state.random_index = 5;
    seed_random_state(777);
    EXPECT_EQ(random_state.random_index, 5);
}

TEST_F(Random, QuickStreamIsFixedAndLeavesTheWordsAlone)
{
    use_main_generator(99);
    const random_state_record before = random_state;

    random_state.quick_mode = 1;
    // The quick stream depends on this value alone; setting it to 42 again below restarts the
    // stream from 791.
    random_state.quick_value = 42;
    EXPECT_EQ(draw(1000, 10), (std::vector<std::int32_t>{791, 759, 732, 888, 711, 516, 708, 904, 306, 357}));
    for (int i = 0; i < RANDOM_WORD_COUNT; i++)
        EXPECT_EQ(random_state.random_words[i], before.random_words[i]);
    EXPECT_EQ(random_state.random_index, before.random_index);

    // The same seed gives the same stream whatever the main generator did meanwhile.
    random_state.quick_mode = 0;
    // Moves the main generator on, to show that the quick stream does not draw from it.
    draw(50, 37);
    random_state.quick_mode = 1;
    random_state.quick_value = 42;
    EXPECT_EQ(draw(1000, 3), (std::vector<std::int32_t>{791, 759, 732}));
}

// A range of 0 or 1 has 0 as its only answer. Consuming a draw for it would shift the numbers that
// follow and so change everything built from a fixed seed.
TEST_F(Random, RangesBelowTwoConsumeNothing)
{
    for (byte quick : {byte{0}, byte{1}}) {
        use_main_generator(5);
        random_state.quick_mode = quick;
        random_state.quick_value = 1234;
        const random_state_record before = random_state;
        EXPECT_EQ(pick_random_below(0), 0);
        EXPECT_EQ(pick_random_below(1), 0);
        EXPECT_TRUE(same_state(before, random_state)) << "quick mode " << int(quick);
    }
}

TEST_F(Random, DrawsAreUniformWithinBounds)
{
    use_main_generator(2024);
    constexpr int draws = 100000;
    int counts[10] = {};
    for (int i = 0; i < draws; i++) {
        std::int32_t r = pick_random_below(10);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        counts[r]++;
    }
    // Each digit is expected 10000 times, with a standard deviation of about 95, so the limits of
    // 9500 and 10500 lie more than five deviations out. The fixed seed makes the outcome the same
    // on each run.
    for (int count : counts) {
        EXPECT_GT(count, draws / 10 * 95 / 100);
        EXPECT_LT(count, draws / 10 * 105 / 100);
    }

    // Just above 2^27 most raw values fall beyond the range and must be drawn again;
    // the accepted ones still split evenly about the middle.
    const std::uint32_t m = (1u << 27) + 1;
    int low_half = 0;
    for (int i = 0; i < 20000; i++) {
        std::int32_t r = pick_random_below(m);
        ASSERT_GE(r, 0);
        ASSERT_LT(static_cast<std::uint32_t>(r), m);
        if (static_cast<std::uint32_t>(r) < m / 2)
            low_half++;
    }
    // About 10000 of the 20000 draws belong in the lower half. Folding the excess raw values back
    // into the range, instead of drawing again, would load one end and break this balance.
    EXPECT_GT(low_half, 9500);
    EXPECT_LT(low_half, 10500);
}

TEST_F(Random, RangesAboveTheLimitAreClamped)
{
    for (byte quick : {byte{0}, byte{1}}) {
        use_main_generator(31);
        random_state.quick_mode = quick;
        // The last two ranges do not fit a signed 32-bit result; clamping keeps the result from
        // turning negative.
        for (std::uint32_t m : {RANDOM_RANGE_LIMIT + 1, 0x80000000u, 0xFFFFFFFFu}) {
            for (int i = 0; i < 100; i++) {
                std::int32_t r = pick_random_below(m);
                ASSERT_GE(r, 0);
                ASSERT_LT(static_cast<std::uint32_t>(r), RANDOM_RANGE_LIMIT);
            }
        }
    }
}

TEST_F(Random, DiceStayInTheirRange)
{
    use_main_generator(8);
    // No sides or no dice, negative counts included, gives 0, while four one-sided dice must give
    // exactly 4.
    EXPECT_EQ(roll_dice(3, 0), 0);
    EXPECT_EQ(roll_dice(3, -4), 0);
    EXPECT_EQ(roll_dice(0, 6), 0);
    EXPECT_EQ(roll_dice(-2, 6), 0);
    EXPECT_EQ(roll_dice(4, 1), 4);

    bool seen_low = false, seen_high = false;
    // A 3 or an 18 comes up once in 216 rolls, so 5000 rolls bring about 23 of each, enough to see
    // both ends of the range.
    for (int i = 0; i < 5000; i++) {
        std::int32_t r = roll_dice(3, 6);
        ASSERT_GE(r, 3);
        ASSERT_LE(r, 18);
        seen_low |= r == 3;
        seen_high |= r == 18;
    }
    EXPECT_TRUE(seen_low);
    EXPECT_TRUE(seen_high);
}

TEST_F(Random, DivisionRoundsAwayFromZeroAtRandom)
{
    use_main_generator(77);
    // A divisor of 0 hands back the dividend instead of dividing.
    EXPECT_EQ(divide_with_random_rounding(7, 0), 7);
    EXPECT_EQ(divide_with_random_rounding(-7, 0), -7);
    // An exact division has no remainder to round, so it must give the same quotient on each of
    // the hundred tries.
    for (int i = 0; i < 100; i++) {
        EXPECT_EQ(divide_with_random_rounding(6, 3), 2);
        EXPECT_EQ(divide_with_random_rounding(-6, 3), -2);
        EXPECT_EQ(divide_with_random_rounding(0, 5), 0);
    }

    struct division { std::int32_t a, b, toward_zero, away; };
    // Every combination of signs with a remainder of 1 in 2: the quotient is 3 or 4 in size, each
    // about half the time, and the rounding moves it away from zero whatever its sign.
    const division cases[] = {{7, 2, 3, 4}, {-7, 2, -3, -4}, {7, -2, -3, -4}, {-7, -2, 3, 4}};
    for (const division &c : cases) {
        int away = 0;
        for (int i = 0; i < 4000; i++) {
            std::int32_t q = divide_with_random_rounding(c.a, c.b);
            ASSERT_TRUE(q == c.toward_zero || q == c.away) << c.a << "/" << c.b << " gave " << q;
            away += q == c.away;
        }
        // About 2000 of 4000 are expected with a deviation near 32, so a margin of 200 is wide.
        EXPECT_GT(away, 1800) << c.a << "/" << c.b;
        EXPECT_LT(away, 2200) << c.a << "/" << c.b;
    }

    // A remainder of 1 in 3 rounds up a third of the time.
    int up = 0;
    for (int i = 0; i < 6000; i++)
        up += divide_with_random_rounding(1, 3);
    EXPECT_GT(up, 1800);
    EXPECT_LT(up, 2200);

    // The extremes of the 32-bit range neither overflow nor wrap.
    EXPECT_EQ(divide_with_random_rounding(INT32_MIN, 2), INT32_MIN / 2);
    // The true quotient, 2147483648, is one more than a 32-bit integer holds, so the result stops
    // at the maximum.
    EXPECT_EQ(divide_with_random_rounding(INT32_MIN, -1), INT32_MAX);
    // The quotient lies just above -1, so it is cut to 0 or, nearly always, rounded away to -1.
    std::int32_t q = divide_with_random_rounding(INT32_MAX, INT32_MIN);
    EXPECT_TRUE(q == 0 || q == -1);
}

TEST_F(Random, NormalTableFollowsItsRule)
{
    EXPECT_EQ(normal_cdf_table[0], 206);
    EXPECT_EQ(normal_cdf_table[1], 613);
    EXPECT_EQ(normal_cdf_table[2], 1022);
    EXPECT_EQ(normal_cdf_table[3], 1430);
    EXPECT_EQ(normal_cdf_table[64], 22493);
    EXPECT_EQ(normal_cdf_table[128], 31304);
    EXPECT_EQ(normal_cdf_table[192], 32682);
    EXPECT_EQ(normal_cdf_table[255], 32767);
    for (int k = 0; k < 256; k++) {
        // Entry k is the chance, scaled to 32768, that a normal value lies within (k + 0.5) / 64
        // standard deviations of the mean. Entry 64 is thus about one deviation: 22493 / 32768 is
        // roughly 0.686.
        double rule = 32768.0 * std::erf((k + 0.5) / 64.0 / std::sqrt(2.0));
        EXPECT_LE(std::fabs(normal_cdf_table[k] - rule), 2.5) << "entry " << k;
        if (k > 0) {
            // The draw looks for the first entry that reaches its chance, which relies on the
            // table not falling anywhere.
            EXPECT_GE(normal_cdf_table[k], normal_cdf_table[k - 1]) << "entry " << k;
        }
    }
}

// The quick-mode state whose next draw below 32768 is the value: such a draw is the top
// 15 bits of the next state, and the state steps as state x 1103515245 + 12345.
std::uint32_t quick_state_drawing(std::uint32_t value)
{
    // An odd number times itself is 1 modulo 8, so the multiplier is its own inverse in the lowest
    // three bits. Each round below doubles the correct bits: 3, 6, 12, 24, 48, which covers all
    // 32.
    std::uint32_t inverse = 1103515245u;   // odd, so it has an inverse modulo 2^32
    for (int i = 0; i < 5; i++)
        inverse *= 2u - 1103515245u * inverse;
    // The value goes into the top 15 bits of the next state, then the step is undone backwards:
    // subtract 12345, multiply by the inverse. The value has to be below 32768 or its high bits
    // are lost in the shift.
    return ((value << 17) - 12345u) * inverse;
}

TEST_F(Random, NormalDrawTakesTheFirstEntryAtLeastItsChance)
{
    // Pairs on either side of a table step: entry 0 holds 206, so a chance of 206 takes it and 207
    // moves on to entry 1. The jump from 227 to 229 comes from entry 228 being equal to entry 227,
    // so it is not the first to reach any chance.
    struct chance_case {
        std::uint32_t chance;
        int entry;
    } cases[] = {
        {0, 0},       {206, 0},     {207, 1},     {613, 1},     {614, 2},     {22493, 64},
        {22494, 65},  {32756, 227}, {32757, 229}, {32766, 253}, {32767, 255},
    };
    for (const chance_case &c : cases) {
        // Quick mode makes the draw depend on a single number, which can be set so that the next
        // draw is exactly the chance wanted.
        random_state.quick_mode = 1;
        random_state.quick_value = quick_state_drawing(c.chance);
        // With a spread of 64 the distance from the mean is the entry's index.
        EXPECT_EQ(std::abs(pick_normal_value(0, 64)), c.entry) << "chance " << c.chance;
    }
}

TEST_F(Random, NormalDrawsSpreadAsAskedAndStayIn16Bits)
{
    use_main_generator(4321);
    const random_state_record before = random_state;
    // A spread of 0 or less returns the mean itself and, as the state comparison shows, uses no
    // draw.
    EXPECT_EQ(pick_normal_value(100, 0), 100);
    EXPECT_EQ(pick_normal_value(-40, -3), -40);
    EXPECT_TRUE(same_state(before, random_state));

    constexpr int draws = 20000;
    int within = 0, above = 0, below = 0;
    for (int i = 0; i < draws; i++) {
        std::int16_t v = pick_normal_value(100, 10);
        // The last entry, 255, is just under four spreads: 10 x 255 / 64 is 39.8, so 40 bounds the
        // distance.
        ASSERT_GE(v, 100 - 40);
        ASSERT_LE(v, 100 + 40);
        within += v >= 90 && v <= 110;
        above += v > 100;
        below += v < 100;
    }
    // About 68 percent of a normal distribution lies within one spread of the mean; the limits
    // allow six points either way.
    EXPECT_GT(within, draws * 62 / 100);
    EXPECT_LT(within, draws * 74 / 100);
    // Values above and below the mean should balance; a difference of 1000 in 20000 draws is far
    // more than chance gives.
    EXPECT_LT(std::abs(above - below), draws / 20);

    // With a mean of 32000 a distance above 767 passes the 16-bit maximum. Wrapping would turn
    // 33000 into -32536, which the lower bound of 28000 catches; the negative mean is the mirror
    // image.
    for (int i = 0; i < 2000; i++) {
        std::int16_t high = pick_normal_value(32000, 1000);
        std::int16_t low = pick_normal_value(-32000, 1000);
        ASSERT_GE(high, 32000 - 4000);
        ASSERT_LE(low, -32000 + 4000);
    }
}

TEST_F(Random, PrivateDrawsLeaveTheGameStreamAlone)
{
    for (byte quick : {byte{0}, byte{1}}) {
        use_main_generator(600);
        random_state.quick_mode = quick;
        random_state.quick_value = 9;
        random_state_record copy = random_state;
        // Draws the next number ahead of time, then puts the state back, so that the same draw can
        // be compared after the private ones.
        std::int32_t expected = pick_random_below(1000);
        random_state = copy;

        for (int i = 0; i < 10; i++)
            pick_random_below_private(30);
        EXPECT_TRUE(same_state(copy, random_state)) << "quick mode " << int(quick);
        EXPECT_EQ(pick_random_below(1000), expected) << "quick mode " << int(quick);
    }

    // Once seeded, the private draws are the quick stream of the private seed.
    private_seed = 42;
    // Marks the seed as already chosen, so the 42 is used as it stands. The three values match the
    // start of the quick stream from 42 tested above.
    private_seed_set = 1;
    std::vector<std::int32_t> values;
    for (int i = 0; i < 3; i++)
        values.push_back(pick_random_below_private(1000));
    EXPECT_EQ(values, (std::vector<std::int32_t>{791, 759, 732}));

    // With the mark cleared, the next private draw has to choose a seed itself and set the mark
    // again.
    private_seed_set = 0;
    pick_random_below_private(10);
    EXPECT_EQ(private_seed_set, 1);
}

}  // namespace
