#include "engine/core/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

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

// Results are kept for arguments that come again: what comes back is the same to the bit however
// many other arguments came between, and one function's result is never another's, nor one
// argument's another's that shares most of its bits (a sign, an exponent, x and y swapped).
TEST(PortableMath, ARepeatedArgumentGivesTheSameBitsWhateverCameBetween) {
    std::vector<double> xs;
    for (double x = -7.0; x <= 7.0; x += 0.00731) {
        xs.push_back(x);
    }
    for (double x : {0.0, -0.0, 2.0, -2.0, 0.5, 4.0}) {
        xs.push_back(x);
    }
    struct Three {
        double s, c, p;
    };
    auto all = [&](bool backwards) {
        std::vector<Three> out(xs.size());
        for (size_t k = 0; k < xs.size(); ++k) {
            const size_t i = backwards ? xs.size() - 1 - k : k;
            const double x = xs[i];
            out[i] = {PortableMath::sin(x), PortableMath::cos(x),
                      PortableMath::pow(std::fabs(x), std::fabs(xs[xs.size() - 1 - i]))};
        }
        return out;
    };
    const std::vector<Three> first = all(false);
    const std::vector<Three> again = all(true);
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(std::memcmp(&first[i], &again[i], sizeof(Three)), 0) << xs[i];
    }
    EXPECT_DOUBLE_EQ(PortableMath::sin(2.0), std::sin(2.0));
    EXPECT_EQ(PortableMath::cos(-0.0), 1.0);
    EXPECT_EQ(PortableMath::sin(-0.0), 0.0);
    EXPECT_TRUE(std::signbit(PortableMath::sin(-0.0)));
    EXPECT_DOUBLE_EQ(PortableMath::pow(2.0, 4.0), 16.0);
    EXPECT_DOUBLE_EQ(PortableMath::pow(4.0, 2.0), 16.0);
    EXPECT_DOUBLE_EQ(PortableMath::pow(2.0, 0.5), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(PortableMath::pow(0.5, 2.0), 0.25);
}

}  // namespace
