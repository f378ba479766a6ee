#pragma once
// The engine's one random source: uniform 32-bit and 31-bit draws, seeded
// from the clock, or from --seed so that a scripted run repeats exactly.
#include <cstdint>

namespace ww {

class Random {
public:
    static Random& shared();
    void seed(uint64_t seed);
    void seedFromClock();
    uint32_t next32();
    uint32_t next31() { return next32() >> 1; }
    float next01();         // [0, 1)
    float nextMinus1To1();  // [-1, 1)
    int nextInt(int lo, int hiInclusive);

private:
    uint64_t _state = 0x853c49e6748fea9bULL;
    uint64_t _inc = 0xda3e39cb94b95bdbULL;
};

inline uint32_t random32() {
    return Random::shared().next32();
}
inline uint32_t random31() {
    return Random::shared().next31();
}
inline float random01() {
    return Random::shared().next01();
}
inline float randomMinus1To1() {
    return Random::shared().nextMinus1To1();
}

}  // namespace ww
