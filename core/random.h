// The game's random numbers: one additive generator whose state the savefile keeps,
// a one-word "quick" mode that replays a fixed sequence from a seed (flavours, town,
// random artifacts), and the draws built on them: uniform, normal, dice, rounding.
// The state itself (random_state, the private seed) is declared in core/core_state.h.
#pragma once

#include <cstdint>

#include "core/types.h"

// Words of the additive generator; the savefile stores all of them with the index.
constexpr int RANDOM_WORD_COUNT = 63;

// The largest range a single draw serves (2^28); larger ranges are clamped to it.
constexpr std::uint32_t RANDOM_RANGE_LIMIT = 0x10000000u;

struct random_state_record {
    std::uint32_t random_words[RANDOM_WORD_COUNT];   // the additive generator's words
    std::uint16_t random_index;                      // the word used last (0..62)
    byte quick_mode;                                 // 1 while draws come from quick_value
    std::uint32_t quick_value;                       // the one-word generator's state
};

// Entry k: 32768 times the chance that a standard normal value lies within
// (k + 0.5) / 64 of its mean; rises from 206 to 32767.
extern const std::int16_t normal_cdf_table[256];

// Fills the generator's words from the seed and warms it up. The index is kept.
void seed_random_state(std::uint32_t seed);

// Uniform in 0..m-1; 0 for m of 0 or 1 (and nothing is consumed then).
// In quick mode the draw comes from quick_value. m above 2^28 is treated as 2^28.
std::int32_t pick_random_below(std::uint32_t m);
// The same for a count held in an int: 0..n-1, and 0 for n of 1 or less.
inline std::int32_t roll_below(int n) { return n > 1 ? pick_random_below(static_cast<std::uint32_t>(n)) : 0; }

// A value about mean with spread as its standard deviation; mean when spread <= 0.
// A result beyond the 16-bit range is held at its limit.
std::int16_t pick_normal_value(std::int16_t mean, std::int16_t spread);

// a / b, rounded away from zero with the chance of the remainder's share of |b|:
// 7/2 gives 3 or 4 equally, -7/2 gives -3 or -4. a itself when b is 0.
std::int32_t divide_with_random_rounding(std::int32_t a, std::int32_t b);

// The sum of count throws of a die of sides faces; 0 when sides <= 0 or count <= 0.
std::int32_t roll_dice(std::int32_t count, std::int32_t sides);

// As pick_random_below, from the front end's own seed (first seeded from the clock);
// the game's generator, quick mode included, is left exactly as it was.
std::int32_t pick_random_below_private(std::uint32_t m);
