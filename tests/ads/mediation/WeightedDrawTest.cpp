/*
 * Compares WeightedDraw, which only keeps counts, with a list that really repeats each platform as
 * often as its weight, index by index. A second test uses weights too large to expand, so it
 * checks sums, boundary indexes and random shares instead.
 */
#include "ads/mediation/WeightedDraw.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

namespace ads::testing {
namespace {

constexpr AdsPlatform G = AdsPlatform::Google, F = AdsPlatform::FaceBook, I = AdsPlatform::IronSource,
                      U = AdsPlatform::Unity, P = AdsPlatform::Pangle;

// The draw lists as repeated entries, built the long way, to check the counts against.
std::vector<AdsPlatform> ExpandedPool(const std::map<AdsPlatform, int>& loadedWeights) {
    std::vector<AdsPlatform> weighted, zero;
    for (AdsPlatform p : kAdsPlatforms) {
        auto it = loadedWeights.find(p);
        if (it == loadedWeights.end()) continue;
        if (it->second > 0) weighted.insert(weighted.end(), it->second, p);
        if (it->second == 0) zero.push_back(p);
    }
    // For {G 2, F -1, I 4, U 0, P 1} this gives seven entries, G G I I I I P: U is dropped because
    // positive weights exist, and F enters neither list.
    return weighted.empty() ? zero : weighted;
}

TEST(WeightedDrawTest, EveryIndexMapsToTheEntryOfTheExpandedList) {
    const std::vector<std::map<AdsPlatform, int>> cases = {
        {{G, 3}, {P, 1}},
        {{G, 5}, {U, 0}},
        {{F, 0}, {U, 0}, {P, 0}},
        {{G, 2}, {F, -1}, {I, 4}, {U, 0}, {P, 1}},
        {{F, -7}},
    };
    for (const auto& weights : cases) {
        WeightedDraw draw;
        for (AdsPlatform p : kAdsPlatforms)
            if (weights.count(p)) draw.Add(p, weights.at(p));
        const auto expanded = ExpandedPool(weights);
        // {F -7} gives a pool of 0, so the index loop is skipped and Empty() must be true.
        const int64_t poolSize = draw.WeightedCount() > 0 ? draw.WeightedCount() : draw.ZeroCount();
        ASSERT_EQ(poolSize, int64_t(expanded.size()));
        for (size_t i = 0; i < expanded.size(); ++i) EXPECT_EQ(draw.At(int64_t(i)), expanded[i]) << "index " << i;
        EXPECT_EQ(draw.Empty(), expanded.empty());
    }
}

TEST(WeightedDrawTest, WeightsNearTheTopOfInt32AreCountedIn64Bits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    WeightedDraw draw;
    for (AdsPlatform p : kAdsPlatforms) draw.Add(p, kMax);
    EXPECT_EQ(draw.WeightedCount(), int64_t(kMax) * 5);
    EXPECT_EQ(draw.At(int64_t(kMax) * 5 - 1), P);
    // G fills indexes 0 to kMax-1 and F kMax to 2*kMax-1, so 2*kMax is the first index of I.
    EXPECT_EQ(draw.At(int64_t(kMax) * 2), I);
    engine::Random::Seed(11);
    std::map<AdsPlatform, int> seen;
    for (int i = 0; i < 5000; ++i) ++seen[draw.Draw()];
    for (AdsPlatform p : kAdsPlatforms) EXPECT_NEAR(seen[p], 1000, 150) << ToString(p);
}

}  // namespace
}  // namespace ads::testing
