// The gamma curve: the table of scaled logarithms and the ramp built from it by
// an integer power series. Owns `gamma_log_ramp` and `gamma_ramp`.
#include "core/gamma.h"

#include <cmath>
#include <cstdint>

#include "core/core_state.h"

std::int16_t gamma_log_ramp[GAMMA_RAMP_SIZE];
byte gamma_ramp[GAMMA_RAMP_SIZE];

namespace {

// Entry i is 256·ln(i/256), rounded. Three entries keep the values the curve has
// always used, which are not the plain rounding (128 is -178, not -177).
void build_gamma_log_ramp()
{
    gamma_log_ramp[0] = 0;
    for (int i = 1; i < GAMMA_RAMP_SIZE; i++) {
        gamma_log_ramp[i] = static_cast<std::int16_t>(std::lround(256.0 * std::log(i / 256.0)));
    }
    gamma_log_ramp[29] = -577;
    gamma_log_ramp[45] = -455;
    gamma_log_ramp[128] = -178;
}

[[maybe_unused]] const bool gamma_log_ramp_ready = (build_gamma_log_ramp(), true);

bool fits_32_bits(std::int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// 65536·exp(b·c/65536) summed as the power series in 32-bit integer steps, every
// division truncating. Gives false when a step leaves the 32-bit range, where the
// series has no meaning; the caller then takes the closed form.
bool sum_gamma_series(std::int64_t b, std::int64_t c, std::int64_t *result)
{
    std::int64_t d = b * c;
    std::int64_t e = 1;
    std::int64_t f = 65536;
    while (d != 0) {
        if (!fits_32_bits(d)) return false;
        f += d;
        if (!fits_32_bits(f)) return false;
        e++;
        std::int64_t step = (d / 256) * b;
        if (!fits_32_bits(step)) return false;
        step *= c;
        if (!fits_32_bits(step) || !fits_32_bits(e * 256)) return false;
        d = step / (e * 256);
    }
    *result = f;
    return true;
}

}  // namespace

void fill_gamma_ramp(int gamma)
{
    const std::int64_t c = static_cast<std::int64_t>(gamma) - 256;
    gamma_ramp[0] = 0;
    gamma_ramp[GAMMA_RAMP_SIZE - 1] = 255;
    for (int i = 1; i < GAMMA_RAMP_SIZE - 1; i++) {
        const std::int64_t b = gamma_log_ramp[i];
        double value;
        std::int64_t f;
        if (sum_gamma_series(b, c, &f)) {
            value = static_cast<double>((i * (f / 256)) / 256);
        } else {
            // Far outside the usual gammas: the same curve from its closed form.
            double scaled = 65536.0 * std::exp(static_cast<double>(b) * static_cast<double>(c) / 65536.0);
            value = std::floor(i * std::floor(scaled / 256.0) / 256.0);
        }
        if (!(value > 0.0)) value = 0.0;   // also catches a value that is not a number
        if (value > 255.0) value = 255.0;
        gamma_ramp[i] = static_cast<byte>(value);
    }
}
