/*
 * Checks the token helpers and the per-address rate limiter without a running server. The limiter
 * tests take one start time and pass later times in by hand, so refills are exact and nothing
 * sleeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "server/RateLimiter.h"
#include "server/Tokens.h"

namespace {

TEST(TokensTest, HashesCompareAndGenerate) {
    // The standard test vector.
    EXPECT_EQ(Tokens::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string h = Tokens::sha256Hex("token");
    EXPECT_TRUE(Tokens::constantTimeEquals(h, Tokens::sha256Hex("token")));
    std::string last = h;
    // Changes just the last digit, so the comparison has to reach the end to notice.
    last.back() = last.back() == '0' ? '1' : '0';
    EXPECT_FALSE(Tokens::constantTimeEquals(h, last));
    EXPECT_FALSE(Tokens::constantTimeEquals(h, h.substr(1)));
    const std::string a = Tokens::randomHex(Tokens::kTokenBytes);
    EXPECT_TRUE(Tokens::isHex(a, 64));
    EXPECT_NE(a, Tokens::randomHex(Tokens::kTokenBytes));
    // Upper-case digits are refused, and so is a text of the wrong length.
    EXPECT_FALSE(Tokens::isHex("ABCDEF", 6));
    EXPECT_FALSE(Tokens::isHex("abcde", 6));
}

TEST(RateLimiterTest, ABurstThenTheRefillRatePerAddress) {
    // Two tokens a second, at most three saved up.
    RateLimiter limiter(2.0, 3.0);
    const auto t0 = RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.allow("10.0.0.1", t0)) << i;
    }
    EXPECT_FALSE(limiter.allow("10.0.0.1", t0));
    EXPECT_TRUE(limiter.allow("10.0.0.2", t0)) << "each address has its own bucket";
    // Half a second refills one token, which this call spends; 100 ms later there is only 0.2 of
    // one.
    EXPECT_TRUE(limiter.allow("10.0.0.1", t0 + std::chrono::milliseconds(500)));
    EXPECT_FALSE(limiter.allow("10.0.0.1", t0 + std::chrono::milliseconds(600)));
    // A long quiet time fills the bucket to its burst, no further.
    const auto later = t0 + std::chrono::seconds(100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.allow("10.0.0.1", later)) << i;
    }
    EXPECT_FALSE(limiter.allow("10.0.0.1", later));
}

TEST(RateLimiterTest, ForgetsAddressesWhoseBucketsFilledAgain) {
    RateLimiter limiter(1.0, 1.0);
    const auto t0 = RateLimiter::Clock::now();
    for (int i = 0; i < 10000; ++i) {
        limiter.allow("a" + std::to_string(i), t0);
    }
    EXPECT_EQ(limiter.trackedAddresses(), 10000u);
    // Five seconds at one token a second is more than enough to fill a bucket of one. A full
    // bucket behaves like a new one, so dropping it loses nothing.
    const auto later = t0 + std::chrono::seconds(5);
    EXPECT_TRUE(limiter.allow("a1", later));
    // a1's bucket is empty again, so it stays; every other one refilled and went.
    EXPECT_EQ(limiter.trackedAddresses(), 1u);
    EXPECT_FALSE(limiter.allow("a1", later));
}

}  // namespace
