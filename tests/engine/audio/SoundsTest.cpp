/*
 * Checks the generated sound effects and music by measuring their samples. Sounds::Get supplies
 * each clip by name, and the tests look at peak level, length, the first and last samples and the
 * likeness between music loops. The two name lists decide which limits apply to a clip, so a new
 * sound has to be added to the right one.
 */
#include "content/sounds/Sounds.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {
namespace {

// The order counts: Sounds::Names() must return these names first and then the music, in exactly
// this sequence.
const std::vector<std::string> kEffects{"button",     "collectCoin", "builtBridge", "builtAtCenterBridge",
                                        "playerDied", "passedLevel", "rewarded",    "tick",
                                        "unlock"};
const std::vector<std::string> kMusic{"background_1", "background_2", "background_3",
                                      "background_4", "background_5", "background_6"};

// Uses magnitudes, so a strong negative swing counts as much as a positive one. A clip without
// samples gives 0.
float Peak(const engine::AudioClip& c) {
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(SoundsTest, EveryNamedClipIsThereAudibleAndBelowClipping) {
    std::vector<std::string> expected = kEffects;
    expected.insert(expected.end(), kMusic.begin(), kMusic.end());
    EXPECT_EQ(Sounds::Names(), expected);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const engine::AudioClipPtr clip = Sounds::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        ASSERT_GT(clip->Frames(), 0u);
        EXPECT_LE(Peak(*clip), 0.9f);
        EXPECT_GT(Peak(*clip), 0.3f);
        // Needed beside the peak limits, because std::max in Peak keeps its old value when a
        // sample is NaN and would hide it.
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return std::isfinite(s); }));
        EXPECT_EQ(Sounds::Get(name), clip);  // made once
    }
}

TEST(SoundsTest, EffectsAreShortAndFadeOutWithoutAClick) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const auto clip = Sounds::Get(name);
        EXPECT_LT(clip->Length(), 2.0);
        // Sound starts from and returns to silence, so a first or last sample far from zero would
        // be heard as a click.
        EXPECT_LT(std::fabs(clip->samples.front()), 0.01f);
        EXPECT_LT(std::fabs(clip->samples.back()), 0.01f);
    }
}

TEST(SoundsTest, MusicLoopsJoinSeamlesslyAndDifferFromEachOther) {
    for (const std::string& name : kMusic) {
        SCOPED_TRACE(name);
        const auto clip = Sounds::Get(name);
        EXPECT_GE(clip->Length(), 8.0);
        EXPECT_LE(clip->Length(), 16.0);
        const auto& s = clip->samples;
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        // When a loop restarts, the last sample is followed by the first. That jump may be at most
        // half the largest step found inside the clip: with a largest step of 0.04 the join may
        // differ by 0.02.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 0.5f);
    }
    for (size_t a = 0; a < kMusic.size(); ++a)
        for (size_t b = a + 1; b < kMusic.size(); ++b) {
            const auto& x = Sounds::Get(kMusic[a])->samples;
            const auto& y = Sounds::Get(kMusic[b])->samples;
            double dot = 0, xx = 0, yy = 0;
            // Loops may differ in length, so only the part that both have is compared.
            for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
                dot += double(x[i]) * y[i];
                xx += double(x[i]) * x[i];
                yy += double(y[i]) * y[i];
            }
            // The quotient is a normalised correlation: 1 for the same loop, even at another
            // loudness, and near 0 for unrelated ones. The absolute value catches an inverted copy
            // too.
            EXPECT_LT(std::fabs(dot) / std::sqrt(xx * yy), 0.5) << kMusic[a] << " vs " << kMusic[b];
        }
}

TEST(SoundsTest, UnknownNameIsLoggedAndEmpty) {
    engine::LogCapture log;
    // An unknown name must give a null pointer, not a silent clip, and the log has to carry the
    // name that was asked for.
    EXPECT_EQ(Sounds::Get("kazoo"), nullptr);
    EXPECT_TRUE(log.Contains("kazoo"));
}

}  // namespace
}  // namespace content
