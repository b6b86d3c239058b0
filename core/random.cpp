// The game's random generator and the draws built on it. Owns random_state (kept in
// the savefile, so a restored game goes on with the same sequence) and the private
// seed of the front end's draws. Every draw is exactly uniform by rejection and never
// uses the low four bits of a generator word, which are the least random.
#include "core/random.h"

#include <cstdint>

#include "core/clock.h"
#include "core/core_state.h"

// Quick mode is on at start, so draws made before a game seeds the generator still
// come from somewhere defined.
random_state_record random_state = {{0}, 0, 1, 0};
std::uint32_t private_seed = 0;
byte private_seed_set = 0;

namespace {

constexpr std::uint32_t LCG_MULTIPLIER = 1103515245u;
constexpr std::uint32_t LCG_INCREMENT = 12345u;
constexpr int WARM_UP_STEPS = 630;

// One step of the additive generator: the next word takes in the one used last.
std::uint32_t step_generator()
{
    // A corrupt savefile could carry an index past the last word.
    std::uint16_t last = random_state.random_index % RANDOM_WORD_COUNT;
    std::uint16_t next = (last == RANDOM_WORD_COUNT - 1) ? 0 : last + 1;
    random_state.random_words[next] += random_state.random_words[last];
    random_state.random_index = next;
    return random_state.random_words[next];
}

}  // namespace

void seed_random_state(std::uint32_t seed)
{
    random_state.random_words[0] = seed;
    for (int i = 1; i < RANDOM_WORD_COUNT; i++)
        random_state.random_words[i] = random_state.random_words[i - 1] * LCG_MULTIPLIER + LCG_INCREMENT;
    for (int i = 0; i < WARM_UP_STEPS; i++)
        step_generator();
}

std::int32_t pick_random_below(std::uint32_t m)
{
    if (m < 2)
        return 0;
    // Beyond 2^28 the bucket width would be 0.
    if (m > RANDOM_RANGE_LIMIT)
        m = RANDOM_RANGE_LIMIT;
    const std::uint32_t bucket = RANDOM_RANGE_LIMIT / m;
    std::uint32_t r;
    if (random_state.quick_mode) {
        do {
            random_state.quick_value = random_state.quick_value * LCG_MULTIPLIER + LCG_INCREMENT;
            r = (random_state.quick_value >> 4) / bucket;
        } while (r >= m);
    } else {
        do {
            r = (step_generator() >> 4) / bucket;
        } while (r >= m);
    }
    return static_cast<std::int32_t>(r);
}

std::int16_t pick_normal_value(std::int16_t mean, std::int16_t spread)
{
    if (spread <= 0)
        return mean;
    const std::int16_t chance = static_cast<std::int16_t>(pick_random_below(32768));
    // The first entry at least as large as the chance; entry 255 is 32767, so k <= 255.
    int low = 0, high = 256;
    while (low < high) {
        int middle = (low + high) / 2;
        if (normal_cdf_table[middle] >= chance)
            high = middle;
        else
            low = middle + 1;
    }
    const std::int32_t offset = static_cast<std::int32_t>(spread) * low / 64;
    std::int32_t value = pick_random_below(2) ? mean + offset : mean - offset;
    if (value > INT16_MAX)
        value = INT16_MAX;
    if (value < INT16_MIN)
        value = INT16_MIN;
    return static_cast<std::int16_t>(value);
}

std::int32_t divide_with_random_rounding(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        return a;
    // In 64 bits, so that |INT32_MIN| and INT32_MIN / -1 cannot overflow.
    const std::int64_t wide_a = a, wide_b = b;
    std::int64_t quotient = wide_a / wide_b;
    const std::int64_t size_a = wide_a < 0 ? -wide_a : wide_a;
    const std::int64_t size_b = wide_b < 0 ? -wide_b : wide_b;
    const std::int64_t draw = pick_random_below(static_cast<std::uint32_t>(size_b));
    if (draw < size_a % size_b)
        quotient += ((a < 0) != (b < 0)) ? -1 : 1;
    if (quotient > INT32_MAX)
        quotient = INT32_MAX;
    if (quotient < INT32_MIN)
        quotient = INT32_MIN;
    return static_cast<std::int32_t>(quotient);
}

std::int32_t roll_dice(std::int32_t count, std::int32_t sides)
{
    if (sides <= 0)
        return 0;
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < count; i++)
        sum += pick_random_below(static_cast<std::uint32_t>(sides)) + 1;
    return sum > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(sum);
}

std::int32_t pick_random_below_private(std::uint32_t m)
{
    const byte saved_mode = random_state.quick_mode;
    const std::uint32_t saved_value = random_state.quick_value;
    if (!private_seed_set) {
        private_seed = static_cast<std::uint32_t>(read_clock_seconds());
        private_seed_set = 1;
    }
    random_state.quick_mode = 1;
    random_state.quick_value = private_seed;
    const std::int32_t r = pick_random_below(m);
    private_seed = random_state.quick_value;
    random_state.quick_mode = saved_mode;
    random_state.quick_value = saved_value;
    return r;
}
