/*
 * Draws numbers from one process-wide generator, so the same seed and the same order of calls give
 * the same results.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Source() {
    static std::mt19937_64 source{Random::kStartSeed};
    return source;
}
}  // namespace

void Random::Seed(uint64_t seed) { Source().seed(seed); }

uint64_t Random::Next() { return Source()(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the distance between two ints can overflow an int.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit rejects the top 6 of the 2^64 values, leaving a multiple of 10.
    uint64_t r;
    do r = Next(); while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Value() {
    // 24 bits over [0, 2^24 - 1] so that both 0 and 1 are reachable.
    return float(Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding can carry the sum just past the upper bound; reversed bounds are not capped.
    return v > maxInclusive && maxInclusive >= minInclusive ? maxInclusive : v;
}

}  // namespace engine
