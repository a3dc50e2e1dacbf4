/*
 * Turns weights into cumulative run ends and maps a uniform random index back to a network.
 * Networks of weight 0 are drawn, equally, only while the weighted list is empty.
 */
#include "ads/mediation/WeightedDraw.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <limits>

namespace ads {

void WeightedDraw::Clear() {
    weighted_ = {};
    zero_ = {};
}

void WeightedDraw::Add(AdsPlatform platform, int32_t weight) {
    if (weight > 0) weighted_.Append(platform, weight);
    else if (weight == 0) zero_.Append(platform, 1);
}

AdsPlatform WeightedDraw::At(int64_t index) const { return Pool().At(index); }

AdsPlatform WeightedDraw::Draw() const {
    const List& pool = Pool();
    if (pool.total <= 0) return AdsPlatform::None;
    return pool.At(int64_t(UniformIndex(uint64_t(pool.total))));
}

void WeightedDraw::List::Append(AdsPlatform p, int64_t n) {
    if (count == int(platform.size())) return;  // one entry per network: five at most
    total += n;
    platform[count] = p;
    runEnd[count] = total;
    ++count;
}

AdsPlatform WeightedDraw::List::At(int64_t index) const {
    if (index < 0 || index >= total) return AdsPlatform::None;
    const auto end = runEnd.begin() + count;
    // Weights 3 and 2 give run ends 3 and 5: index 2 finds the first network, index 3 the second.
    return platform[std::upper_bound(runEnd.begin(), end, index) - runEnd.begin()];
}

uint64_t UniformIndex(uint64_t n) {
    // Also keeps zero away from the modulo below.
    if (n <= 1) return 0;
    // Rejects the top sliver of the 64-bit range that would favour low indices.
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % n;
    uint64_t r;
    // For n = 10 the limit is the maximum minus 5, so the top six values are redrawn.
    do r = engine::Random::Next();
    while (r >= limit);
    return r % n;
}

}  // namespace ads
