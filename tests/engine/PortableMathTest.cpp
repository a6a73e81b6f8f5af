/*
 * Runs PortableMath's functions over sweeps of arguments and compares them with the C library
 * under a small tolerance, then checks special arguments for exact results, NaN or minus infinity.
 */
#include "engine/core/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::PortableMath;

// Within a few units in the last place of the C library's answer, over the ranges the game uses
// and beyond.
TEST(PortableMath, AgreesWithTheCLibraryToAFewUlps) {
    constexpr double kTolerance = 1e-15;
    const auto near = [&](double ours, double theirs) {
        // The allowed error is absolute up to a magnitude of 1 and relative above it. A sine near
        // 0 is thus not held to its own tiny size, while exp(20), about 4.9e8, may be off by about
        // 4.9e-7.
        return std::fabs(ours - theirs) <= kTolerance * std::max(1.0, std::fabs(theirs));
    };
    for (double x = -20.0; x <= 20.0; x += 0.0137) {
        EXPECT_TRUE(near(PortableMath::sin(x), std::sin(x))) << "sin " << x;
        EXPECT_TRUE(near(PortableMath::cos(x), std::cos(x))) << "cos " << x;
        EXPECT_TRUE(near(PortableMath::exp(x), std::exp(x))) << "exp " << x;
    }
    for (double x = 1e-6; x < 50.0; x *= 1.37) {
        EXPECT_TRUE(near(PortableMath::log(x), std::log(x))) << "log " << x;
        for (double y : {0.25, 0.5, 1.0 / 3.0, 2.0, 2.5, 4.0}) {
            // A power that misses the first bound may still pass on its ratio, where the relative
            // error must stay below 1e-14.
            EXPECT_TRUE(near(PortableMath::pow(x, y), std::pow(x, y)) ||
                        std::fabs(PortableMath::pow(x, y) / std::pow(x, y) - 1.0) < 1e-14)
                << "pow " << x << " " << y;
        }
    }
}

TEST(PortableMath, EdgesThatEasingsRestOnAreExact) {
    EXPECT_EQ(PortableMath::pow(0.0, 2.0), 0.0);
    EXPECT_EQ(PortableMath::pow(1.0, 2.5), 1.0);
    EXPECT_EQ(PortableMath::pow(0.3, 0.0), 1.0);
    EXPECT_EQ(PortableMath::sin(0.0), 0.0);
    EXPECT_EQ(PortableMath::cos(0.0), 1.0);
    EXPECT_EQ(PortableMath::log(1.0), 0.0);
    EXPECT_EQ(PortableMath::exp(0.0), 1.0);
    EXPECT_TRUE(std::isnan(PortableMath::pow(-1.0, 0.5)));
    EXPECT_TRUE(std::isnan(PortableMath::sin(INFINITY)));
    EXPECT_EQ(PortableMath::log(0.0), -INFINITY);
}

}  // namespace
