/*
 * Draws pseudo-random numbers from a 64-bit state that next32() advances by one step per call; the
 * other draws build on it, so the same seed and the same order of calls repeat the same results.
 */
#include "engine/base/random.h"

#include <chrono>

namespace ww {

Random& Random::shared() {
    static Random r = [] {
        Random x;
        x.seedFromClock();
        return x;
    }();
    return r;
}

// PCG32: small, fast and well distributed.
void Random::seed(uint64_t s) {
    _state = 0;
    _inc = (s << 1u) | 1u;
    next32();
    _state += s;
    next32();
}

void Random::seedFromClock() {
    seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

uint32_t Random::next32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined when rot is 0, into 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Random::next01() {
    // Keeps 24 bits, which a float holds exactly, so the result never rounds up to 1.
    return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
}

float Random::nextMinus1To1() {
    return next01() * 2.0f - 1.0f;
}

int Random::nextInt(int lo, int hiInclusive) {
    // An empty or reversed range returns lo without advancing the sequence.
    if (hiInclusive <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(hiInclusive) - lo + 1;
    return lo + static_cast<int>(next32() % span);
}

}  // namespace ww
