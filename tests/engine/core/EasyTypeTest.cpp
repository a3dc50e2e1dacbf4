#include "engine/core/EasyType.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using engine::EasyType;
using engine::LerpType;

TEST(EasyType, FunctionsByTypeAtChosenPoints) {
    const struct { LerpType type; float t; float expected; } cases[] = {
        {LerpType::Liner, 0.3f, 0.3f},          {LerpType::EaseInQuad, 0.5f, 0.25f},
        {LerpType::EaseOutQuad, 0.5f, 0.75f},   {LerpType::EaseInOutQuad, 0.25f, 0.125f},
        {LerpType::EaseInOutQuad, 0.75f, 0.875f}, {LerpType::EaseInCubic, 0.5f, 0.125f},
        {LerpType::EaseOutCubic, 0.5f, 0.875f}, {LerpType::EaseInOutCubic, 0.25f, 0.0625f},
        {LerpType::EaseInOutCubic, 0.75f, 0.9375f}, {LerpType::EaseInQuart, 0.5f, 0.0625f},
        {LerpType::EaseOutQuart, 0.5f, 0.9375f}, {LerpType::EaseInOutQuart, 0.5f, 0.5f},
        {LerpType::EaseInOutQuart, 0.25f, 0.03125f}, {LerpType::EaseInQuint, 0.5f, 0.03125f},
        {LerpType::EaseOutQuint, 0.5f, 0.96875f}, {LerpType::EaseInOutQuint, 0.75f, 0.984375f},
        {LerpType::EaseInOutQuart, 1.05f, 0.99995f},
        {LerpType::EaseInElastic, 1.0f, 1.0f},   {LerpType::EaseOutElastic, 0.0f, 0.0f},
        {LerpType::EaseInElastic, 0.5f, float(1.0 + (0.04f - 0.08f) * std::sin(12.5))},
        {LerpType::EaseInOutElastic, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EasyType::MatchedLerpType(c.type, c.t), c.expected, 1e-6f) << int(c.type) << " at " << c.t;
    for (float t : {0.0f, 1.0f}) EXPECT_FLOAT_EQ(EasyType::EaseInOutQuart(t), t);
}

TEST(EasyType, NumbersOutsideTheTableReturnTheInput) {
    for (int number : {-1, 16, 99}) EXPECT_EQ(EasyType::MatchedLerpType(LerpType(number), 0.42f), 0.42f);
}

}  // namespace
