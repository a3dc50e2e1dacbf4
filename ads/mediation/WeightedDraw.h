#pragma once
#include "ads/testads/AdsPlatform.h"

#include <array>
#include <cstdint>

namespace ads {

// The two draw lists of a mediation refresh, kept as counts instead of repeated entries:
// a loaded network with weight w > 0 stands for w consecutive entries of the weighted list,
// one with weight 0 for one entry of the fallback list, a negative weight for none. Sums
// are 64-bit, so five weights near 2^31 cost the same as five weights of 1.
class WeightedDraw {
public:
    void Clear();
    void Add(AdsPlatform platform, int32_t weight);  // in network order

    int64_t WeightedCount() const { return weighted_.total; }  // successLoadAdsPlatforms.Count
    int64_t ZeroCount() const { return zero_.total; }          // ...AsWeights0.Count
    bool Empty() const { return WeightedCount() == 0 && ZeroCount() == 0; }

    // The entry at index of the pool (the weighted list if it has entries, else the fallback).
    AdsPlatform At(int64_t index) const;
    // A uniform index of the pool from the game's random source. None when empty.
    AdsPlatform Draw() const;

private:
    struct List {
        std::array<AdsPlatform, 5> platform{};
        std::array<int64_t, 5> runEnd{};  // cumulative count after each entry
        int count = 0;
        int64_t total = 0;
        void Append(AdsPlatform p, int64_t n);
        AdsPlatform At(int64_t index) const;
    };
    const List& Pool() const { return weighted_.total > 0 ? weighted_ : zero_; }
    List weighted_;
    List zero_;
};

// Uniform in [0, n) from engine::Random's 64-bit source, without modulo bias.
uint64_t UniformIndex(uint64_t n);

}  // namespace ads
