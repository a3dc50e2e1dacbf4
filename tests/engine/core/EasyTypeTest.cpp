/*
 * Checks easing functions against values worked out by hand, both called directly and picked by
 * number through MatchedLerpType. The functions hold no state, so each check stands alone. Curve
 * values are compared within a tolerance, while the ends, the half of the screen ease and the
 * fallback for unknown numbers must match exactly, since callers may rely on landing on those
 * values.
 */
#include "engine/core/EasyType.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::EasyType;
using engine::LerpType;

// Each function at a quarter, a half and three quarters, worked out by hand from its formula.
TEST(EasyType, EveryFunctionAtTheQuarterMarks) {
    using F = float (*)(float);
    // Each row pairs a number with the function it must pick, so a mix-up in the dispatch shows as
    // well as a wrong formula. For example, EaseInQuad at a quarter is 0.25 * 0.25 = 0.0625, and
    // EaseInOutQuad there is 2 * 0.0625 = 0.125.
    const struct { LerpType type; F function; float at[3]; } cases[] = {
        {LerpType::Liner, EasyType::Liner, {0.25f, 0.5f, 0.75f}},
        {LerpType::EaseInQuad, EasyType::EaseInQuad, {0.0625f, 0.25f, 0.5625f}},
        {LerpType::EaseOutQuad, EasyType::EaseOutQuad, {0.4375f, 0.75f, 0.9375f}},
        {LerpType::EaseInOutQuad, EasyType::EaseInOutQuad, {0.125f, 0.5f, 0.875f}},
        {LerpType::EaseInCubic, EasyType::EaseInCubic, {0.015625f, 0.125f, 0.421875f}},
        {LerpType::EaseOutCubic, EasyType::EaseOutCubic, {0.578125f, 0.875f, 0.984375f}},
        {LerpType::EaseInOutCubic, EasyType::EaseInOutCubic, {0.0625f, 0.5f, 0.9375f}},
        {LerpType::EaseInQuart, EasyType::EaseInQuart, {0.00390625f, 0.0625f, 0.31640625f}},
        {LerpType::EaseOutQuart, EasyType::EaseOutQuart, {0.68359375f, 0.9375f, 0.99609375f}},
        {LerpType::EaseInOutQuart, EasyType::EaseInOutQuart, {0.03125f, 0.5f, 0.96875f}},
        {LerpType::EaseInQuint, EasyType::EaseInQuint, {0.0009765625f, 0.03125f, 0.2373046875f}},
        {LerpType::EaseOutQuint, EasyType::EaseOutQuint, {0.7626953125f, 0.96875f, 0.9990234375f}},
        {LerpType::EaseInOutQuint, EasyType::EaseInOutQuint, {0.015625f, 0.5f, 0.984375f}},
        {LerpType::EaseInElastic, EasyType::EaseInElastic, {1.0039815f, 1.0026529f, 1.0013252f}},
        {LerpType::EaseOutElastic, EasyType::EaseOutElastic, {-0.0013252f, -0.0026529f, -0.0039815f}},
    };
    const float ts[] = {0.25f, 0.5f, 0.75f};
    for (const auto& c : cases)
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.function(ts[i]), c.at[i], 1e-6f) << int(c.type) << " at " << ts[i];
            // Exact, unlike the line above: picking by number must give the very result of the
            // direct call.
            EXPECT_EQ(EasyType::MatchedLerpType(c.type, ts[i]), c.function(ts[i])) << int(c.type) << " at " << ts[i];
        }
    // The in-out elastic divides by zero at the half; its quarters and tenth instead.
    const struct { float t, expected; } inOutElastic[] = {{0.1f, 0.0045647f}, {0.25f, -0.0013264f}, {0.75f, 1.0013264f}};
    for (const auto& c : inOutElastic)
        EXPECT_NEAR(EasyType::MatchedLerpType(LerpType::EaseInOutElastic, c.t), c.expected, 1e-6f) << c.t;
    // The elastic ends away from their poles land exactly.
    EXPECT_EQ(EasyType::EaseInElastic(1.0f), 1.0f);
    EXPECT_EQ(EasyType::EaseOutElastic(0.0f), 0.0f);
    EXPECT_EQ(EasyType::EaseInOutElastic(1.0f), 1.0f);
}

TEST(EasyType, TheScreenEaseIsExactAtTheEndsAndTheHalfAndOvershootsPastTheEnd) {
    // A half-way scale from 0 to 0.8 is exactly 0.4; the last step of a routine usually passes 1.
    EXPECT_EQ(EasyType::EaseInOutQuart(0.5f), 0.5f);
    // Multiplying by a half only lowers a float's exponent, so no rounding creeps in and exact
    // equality holds.
    EXPECT_EQ(0.8f * EasyType::EaseInOutQuart(0.5f), 0.4f);
    EXPECT_EQ(EasyType::EaseInOutQuart(0.0f), 0.0f);
    EXPECT_EQ(EasyType::EaseInOutQuart(1.0f), 1.0f);
    // Past the half the curve is 1 - (2 - 2t)^4 / 2. At 1.05 that is 1 - 0.0001 / 2 = 0.99995: the
    // input is not clamped, and the even power bends the curve back below 1.
    EXPECT_NEAR(EasyType::EaseInOutQuart(1.05f), 0.99995f, 1e-6f);
}

TEST(EasyType, NumbersOutsideTheTableReturnTheInput) {
    // The input comes back untouched even when it is negative or above 1, so an unknown number
    // acts as an unclamped linear ease.
    for (int number : {-1, 16, 99, INT32_MIN, INT32_MAX})
        for (float t : {0.42f, -2.0f, 7.5f}) EXPECT_EQ(EasyType::MatchedLerpType(LerpType(number), t), t) << number;
}

}  // namespace
