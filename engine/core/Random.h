#pragma once
#include <cstdint>

namespace engine {

// The one seedable random source of the game (--seed N). Main thread only.
class Random {
public:
    static constexpr uint64_t kStartSeed = 0x5eed;  // the seed a process starts from
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);    // [a, b); a when b <= a
    static float Range(float minInclusive, float maxInclusive);  // [a, b], both ends reachable
    static float Value();                                    // [0, 1]
    static uint64_t Next();                                  // raw 64 bits
};

}  // namespace engine
