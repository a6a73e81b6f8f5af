#include "engine/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace eng {

namespace {

constexpr double kLn2 = 0.69314718055994530942;
// ln 2 split in two: k times the high part is exact for the exponents a double has.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kSqrtHalf = 0.70710678118654752440;
constexpr double kHalfPi = 1.57079632679489661923;
// Enough terms for a double on the reduced ranges below.
constexpr int kSeriesTerms = 14;

// sin and cos on [-pi/4, pi/4] by their Taylor series (Horner form).
double sinSeries(double x) {
    const double x2 = x * x;
    double sum = 1.0;
    for (int n = kSeriesTerms; n >= 1; --n) {
        sum = 1.0 - sum * x2 / static_cast<double>((2 * n) * (2 * n + 1));
    }
    return x * sum;
}
double cosSeries(double x) {
    const double x2 = x * x;
    double sum = 1.0;
    for (int n = kSeriesTerms; n >= 1; --n) {
        sum = 1.0 - sum * x2 / static_cast<double>((2 * n - 1) * (2 * n));
    }
    return sum;
}

// Reduces x to r in about [-pi/4, pi/4] and the quadrant q (0..3) with x = r + q pi/2 (mod 2 pi).
// pi/2 is split in two (its high part has few enough bits that k times it is exact), so the
// reduction loses nothing for the arguments the game uses; std::floor is exact.
void reduce(double x, double& r, int& q) {
    constexpr double kHalfPiHigh = 1.5707963267341256;
    constexpr double kHalfPiLow = 6.077100506506192e-11;
    const double k = std::floor(x / kHalfPi + 0.5);
    r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    const long quadrant = static_cast<long>(std::fmod(k, 4.0));
    q = static_cast<int>((quadrant + 4) % 4);
}

// sin(x + quarters quarter turns), from the series of the reduced argument.
double sinOfQuarterTurns(double x, int quarters) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double r = 0.0;
    int q = 0;
    reduce(x, r, q);
    switch ((q + quarters) % 4) {
        case 0:
            return sinSeries(r);
        case 1:
            return cosSeries(r);
        case 2:
            return -sinSeries(r);
        default:
            return -cosSeries(r);
    }
}

// The same arguments come again and again (every eased action steps through the same fractions
// of its time, frame after frame, and many run at once), and the series are slow (fourteen
// divisions, each waiting for the one before): the last results are kept, keyed by every bit of
// the arguments and the function, so what is returned is always what the series give. A table
// per thread, so no thread waits for another.
class Memo {
public:
    template <typename Compute>
    double get(uint64_t function, double x, double y, Compute compute) {
        uint64_t xBits = 0;
        uint64_t yBits = 0;
        std::memcpy(&xBits, &x, sizeof xBits);
        std::memcpy(&yBits, &y, sizeof yBits);
        const uint64_t h =
            ((xBits + function) * 0x9E3779B97F4A7C15ULL) ^ (yBits * 0xC2B2AE3D27D4EB4FULL);
        Entry& e = m_entries[h >> (64 - kIndexBits)];
        if (e.function != function || e.x != xBits || e.y != yBits) {
            e.x = xBits;
            e.y = yBits;
            e.function = function;
            e.value = compute();
        }
        return e.value;
    }

private:
    static constexpr int kIndexBits = 12;
    struct Entry {
        uint64_t x = 0;
        uint64_t y = 0;
        uint64_t function = 0;  // none yet
        double value = 0.0;
    };
    static constexpr size_t kEntries = size_t{1} << kIndexBits;
    Entry m_entries[kEntries];
};

Memo& memo() {
    thread_local Memo table;
    return table;
}

constexpr uint64_t kSin = 1;
constexpr uint64_t kCos = 2;
constexpr uint64_t kPow = 3;

}  // namespace

double PortableMath::sin(double x) {
    return memo().get(kSin, x, 0.0, [x] { return sinOfQuarterTurns(x, 0); });
}

// cos x = sin(x + a quarter turn): the same series, one quadrant on.
double PortableMath::cos(double x) {
    return memo().get(kCos, x, 0.0, [x] { return sinOfQuarterTurns(x, 1); });
}

double PortableMath::log(double x) {
    if (!(x > 0.0) || !std::isfinite(x)) {
        return x == 0.0 ? -std::numeric_limits<double>::infinity()
                        : (x > 0.0 ? x : std::numeric_limits<double>::quiet_NaN());
    }
    int e = 0;
    double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1)
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    // log(m) = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double sum = 0.0;
    for (int n = kSeriesTerms; n >= 0; --n) {
        sum = 1.0 / static_cast<double>(2 * n + 1) + s2 * sum;
    }
    const double exponent = static_cast<double>(e);
    return exponent * kLn2High + (2.0 * s * sum + exponent * kLn2Low);
}

double PortableMath::exp(double x) {
    if (std::isnan(x)) {
        return x;
    }
    if (x > 709.0) {
        return std::numeric_limits<double>::infinity();
    }
    if (x < -745.0) {
        return 0.0;
    }
    // x = k ln 2 + r, |r| <= ln 2 / 2; exp(r) by its Taylor series.
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    double sum = 1.0;
    for (int n = kSeriesTerms + 4; n >= 1; --n) {
        sum = 1.0 + sum * r / static_cast<double>(n);
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double PortableMath::pow(double x, double y) {
    if (y == 0.0) {
        return 1.0;
    }
    if (x == 0.0) {
        return y > 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    }
    if (x == 1.0) {
        return 1.0;
    }
    if (x < 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return memo().get(kPow, x, y, [x, y] { return exp(y * log(x)); });
}

}  // namespace eng
