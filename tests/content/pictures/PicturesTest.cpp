/*
 * Checks the generated pictures by reading their pixels back. Pictures::Get is asked for a picture
 * by name, and the tests measure its alpha, mean colour or single pixels instead of comparing with
 * stored images. Further tests cover unknown names and the borders declared for sliced pictures.
 */
#include "content/pictures/Pictures.h"
#include "engine/core/Log.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace content {
namespace {

float VisibleShare(const engine::Picture& image) {
    size_t opaque = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3. The comparison adds 0 or 1,
    // and the cut-off at 100 leaves faint edge pixels out of the share.
    for (size_t i = 3; i < image.rgba.size(); i += 4) opaque += image.rgba[i] > 100;
    return float(opaque) / float(image.width * image.height);
}

glm::vec3 MeanColour(const engine::Picture& image) {
    glm::dvec3 sum(0);
    // Summed in doubles to keep precision over many pixels. Alpha is ignored, so a transparent
    // pixel would count with whatever colour it holds; the caller checks that its pictures are
    // opaque first.
    for (size_t i = 0; i < image.rgba.size(); i += 4) sum += glm::dvec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    return glm::vec3(sum / double(image.width * image.height));
}

TEST(Pictures, EveryNameDrawsSomethingOnceAndKeepsIt) {
    const auto names = Pictures::Names();
    for (const char* expected : {"coin", "lock", "play", "home", "settings", "sound_on", "sound_off", "music_on", "music_off",
                                 "share", "skins", "gift", "back", "close", "video", "star", "wheel", "progress_frame",
                                 "progress_fill", "panel", "circle", "ring", "rounded_rect", "gradient", "1", "6"})
        EXPECT_TRUE(Pictures::Has(expected)) << expected;
    for (const std::string& name : names) {
        const engine::PicturePtr picture = Pictures::Get(name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->name, name);
        ASSERT_EQ(picture->rgba.size(), size_t(picture->width) * picture->height * 4) << name;
        const float share = VisibleShare(*picture);
        EXPECT_GT(share, 0.03f) << name;
        // Compares the pointers, not the pixels, so drawing an equal picture again would fail.
        EXPECT_EQ(Pictures::Get(name), picture) << name;  // drawn once
    }
}

TEST(Pictures, UnknownNamesAreNullAndLogged) {
    engine::LogCapture log;
    EXPECT_EQ(Pictures::Get("no such picture"), nullptr);
    EXPECT_TRUE(log.Contains("no such picture"));
}

TEST(Pictures, EnvironmentBackgroundsAreOpaqueAndDistinct) {
    std::vector<glm::vec3> means;
    for (const char* name : {"1", "2", "3", "4", "5", "6"}) {
        const auto picture = Pictures::Get(name);
        uint8_t least = 255;
        for (size_t i = 3; i < picture->rgba.size(); i += 4) least = std::min(least, picture->rgba[i]);
        EXPECT_EQ(least, 255) << name;
        means.push_back(MeanColour(*picture));
    }
    // The distance is in units of 0 to 255 per channel. Means that differ by 12 in each channel
    // are about 20.8 apart and just pass.
    for (size_t a = 0; a < means.size(); ++a)
        for (size_t b = a + 1; b < means.size(); ++b) EXPECT_GT(glm::distance(means[a], means[b]), 20) << a + 1 << " vs " << b + 1;
}

TEST(Pictures, WheelPrizesSitInSegmentsOfTheirOwn) {
    const auto wheel = Pictures::Get("wheel");
    std::set<uint32_t> colours;
    for (int i = 0; i < 6; ++i) {
        // The prize angle is in degrees and is turned into radians here. With sine on x and cosine
        // taken from y, 0 degrees samples pixel (256, 111) and 90 degrees samples (401, 256).
        const float a = Pictures::WheelPrizeAngle(i) * 3.14159265f / 180;
        // Between the coin and the label of the prize, on the segment's own colour.
        const int x = int(256 + 145 * std::sin(a)), y = int(256 - 145 * std::cos(a));
        const uint8_t* px = wheel->Pixel(x, y);
        // Packs red, green and blue into one integer so the set counts distinct colours. Two
        // prizes on one segment, or two segments of equal colour, would leave fewer than six.
        colours.insert(uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2]);
    }
    EXPECT_EQ(colours.size(), 6u);
}

TEST(Pictures, SlicedPicturesDeclareTheirBorders) {
    EXPECT_GT(Pictures::SliceBorder("panel").x, 0);
    EXPECT_EQ(Pictures::SliceBorder("coin"), glm::vec4(0));
    const auto panel = Pictures::Get("panel");
    // The two horizontal borders together must be narrower than the picture, or no middle part
    // would remain to stretch.
    EXPECT_LT(Pictures::SliceBorder("panel").x + Pictures::SliceBorder("panel").z, float(panel->width));
}

}  // namespace
}  // namespace content
