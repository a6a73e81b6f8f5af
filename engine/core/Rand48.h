#pragma once

#include <cstdint>

namespace eng {

// The POSIX 48-bit linear congruential generator (the drand48 family), written
// out so every target draws the same sequence from the same seed.
class Rand48 {
public:
    // The one process-wide generator all game randomness uses.
    static Rand48& shared();

    explicit Rand48(long seed = 0) { seed48(seed); }

    // As srand48: the high 32 bits of the state are the seed, the low 16 are 0x330E.
    void seed48(long seed);
    // As lrand48: a non-negative 31-bit integer.
    long next();
    // Uniform in [0, 1) from one 31-bit draw: r / 2^31.
    float nextUnit();
    // lo + (r mod (hi - lo + 1)), as the game draws from a range.
    int range(int lo, int hi);

    uint64_t state() const { return m_state; }

    // n draws at once: the state n calls of next() leave, in one multiply and add.
    struct Skip {
        uint64_t multiplier = 1;
        uint64_t increment = 0;
    };
    static Skip skipOf(unsigned n);
    void skip(const Skip& s);

private:
    uint64_t m_state = 0;
};

}  // namespace eng
