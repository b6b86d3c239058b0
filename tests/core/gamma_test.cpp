// Tests of the gamma curve: the logarithm table and the ramp for ordinary and
// extreme gammas.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/core_state.h"
#include "core/gamma.h"

TEST(Gamma, LogRampFollowsItsRuleAndKeepsItsFixedEntries)
{
    EXPECT_EQ(gamma_log_ramp[0], 0);
    EXPECT_EQ(gamma_log_ramp[1], -1420);
    EXPECT_EQ(gamma_log_ramp[128], -178);
    EXPECT_EQ(gamma_log_ramp[255], -1);
    EXPECT_EQ(gamma_log_ramp[29], -577);
    EXPECT_EQ(gamma_log_ramp[45], -455);
    for (int i = 1; i < 256; i++) {
        if (i == 29 || i == 45) continue;
        double exact = 256.0 * std::log(i / 256.0);
        EXPECT_LT(std::fabs(gamma_log_ramp[i] - exact), 1.0) << i;
    }
}

TEST(Gamma, NeutralGammaChangesNothing)
{
    fill_gamma_ramp(256);
    for (int i = 0; i < 256; i++) EXPECT_EQ(gamma_ramp[i], i) << i;
}

TEST(Gamma, RampFollowsThePowerCurve)
{
    // 25 and 487 lie just outside the range where the integer series stays within
    // 32 bits, so both ways of computing the curve are checked here.
    for (int gamma : {1, 10, 25, 26, 128, 200, 300, 400, 486, 487}) {
        fill_gamma_ramp(gamma);
        EXPECT_EQ(gamma_ramp[0], 0);
        EXPECT_EQ(gamma_ramp[255], 255);
        for (int i = 1; i < 255; i++) {
            if (i == 29 || i == 45) continue;   // their fixed logarithms bend the curve a little
            double curve = 255.0 * std::pow(i / 255.0, gamma / 256.0);
            EXPECT_NEAR(gamma_ramp[i], curve, 3.0) << "gamma " << gamma << " entry " << i;
        }
        if (gamma < 256) {
            for (int i = 64; i <= 192; i++) EXPECT_GT(gamma_ramp[i], i) << "gamma " << gamma << " entry " << i;
        } else {
            for (int i = 64; i <= 192; i++) EXPECT_LT(gamma_ramp[i], i) << "gamma " << gamma << " entry " << i;
        }
    }
    // The fixed entry 29 stands a step above its neighbour at gamma 128.
    fill_gamma_ramp(128);
    EXPECT_EQ(gamma_ramp[29], 89);
    EXPECT_EQ(gamma_ramp[30], 87);
}

TEST(Gamma, ExtremeGammasStayInRange)
{
    // Far from 256 the integer series would leave 32 bits; the ramp must still be
    // a sane curve from 0 to 255 with no overflow (the sanitizer build checks that).
    for (int gamma : {INT_MIN, -1000, -1, 0, 1, 10, 25, 26, 486, 487, 1000, 100000, INT_MAX}) {
        fill_gamma_ramp(gamma);
        EXPECT_EQ(gamma_ramp[0], 0) << gamma;
        EXPECT_EQ(gamma_ramp[255], 255) << gamma;
    }
    fill_gamma_ramp(1);
    EXPECT_GE(gamma_ramp[128], 250);
    EXPECT_GE(gamma_ramp[254], 254);
    fill_gamma_ramp(INT_MAX);
    EXPECT_EQ(gamma_ramp[128], 0);
    fill_gamma_ramp(0);   // no gamma at all: everything but black is full brightness
    EXPECT_EQ(gamma_ramp[1], 255);
}
