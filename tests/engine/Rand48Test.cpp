/*
 * Checks the generator draw for draw against the C library's lrand48, and its ranges, unit floats
 * and skips against a twin generator of the same seed.
 */
#include "engine/core/Rand48.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Rand48, MatchesTheCLibraryForSeveralSeeds) {
    for (long seed : {0L, 1L, 42L, 1734900000L, -7L}) {
        eng::Rand48 ours(seed);
        ::srand48(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(ours.next(), ::lrand48()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(Rand48, KnownFirstDrawsOfSeedZero) {
    eng::Rand48 r(0);
    EXPECT_EQ(r.next(), 366850414L);
    EXPECT_EQ(r.next(), 1610402240L);
}

TEST(Rand48, RangeAndUnitFollowTheGameRules) {
    eng::Rand48 a(9), b(9);
    for (int i = 0; i < 200; ++i) {
        // The twin's raw draw predicts the range result, so range must use up exactly one draw;
        // both ends count, hence 8 - 3 + 1 = 6 values.
        const long raw = b.next();
        EXPECT_EQ(a.range(3, 8), 3 + static_cast<int>(raw % 6));
    }
    eng::Rand48 c(5), d(5);
    const float unit = c.nextUnit();
    EXPECT_FLOAT_EQ(unit, static_cast<float>(d.next() / 2147483648.0));
    EXPECT_GE(unit, 0.0f);
    EXPECT_LT(unit, 1.0f);
}

// Skipping n draws leaves the state n draws leave.
TEST(Rand48, SkippingNDrawsIsMakingThem) {
    for (unsigned n : {0u, 1u, 2u, 17u, 18u, 1000u}) {
        eng::Rand48 drawn(12345);
        eng::Rand48 skipped(12345);
        for (unsigned i = 0; i < n; ++i) {
            drawn.next();
        }
        skipped.skip(eng::Rand48::skipOf(n));
        EXPECT_EQ(skipped.state(), drawn.state()) << n;
        EXPECT_EQ(skipped.next(), drawn.next()) << n;
    }
}

}  // namespace
