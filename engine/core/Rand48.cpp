/*
 * Steps a 48-bit state by one multiply and add per draw; the other draws are built on next(), so
 * each moves the shared sequence on by one.
 */
#include "engine/core/Rand48.h"

namespace eng {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

Rand48& Rand48::shared() {
    static Rand48 generator;
    return generator;
}

void Rand48::seed48(long seed) {
    m_state = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330EULL) & kMask;
}

long Rand48::next() {
    // Unsigned overflow wraps mod 2^64, which leaves the low 48 bits exact.
    m_state = (kMultiplier * m_state + kIncrement) & kMask;
    return static_cast<long>(m_state >> 17);
}

float Rand48::nextUnit() {
    return static_cast<float>(static_cast<double>(next()) / 2147483648.0);
}

// Takes n steps itself, so it pays off when one Skip is reused.
Rand48::Skip Rand48::skipOf(unsigned n) {
    // x -> a x + c, n times: x -> a^n x + c (a^(n-1) + ... + a + 1), everything mod 2^48.
    Skip s;
    for (unsigned i = 0; i < n; ++i) {
        s.multiplier = (kMultiplier * s.multiplier) & kMask;
        s.increment = (kMultiplier * s.increment + kIncrement) & kMask;
    }
    return s;
}

void Rand48::skip(const Skip& s) {
    m_state = (s.multiplier * m_state + s.increment) & kMask;
}

// Needs hi >= lo. For range(1, 6) the span is 6, and a draw of 13 gives 1 + 1 = 2.
int Rand48::range(int lo, int hi) {
    const long span = static_cast<long>(hi) - lo + 1;
    return static_cast<int>(lo + next() % span);
}

}  // namespace eng
