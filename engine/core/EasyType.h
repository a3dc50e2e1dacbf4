#pragma once
#include <cstdint>

namespace engine {

enum class LerpType : int32_t {
    Liner = 0, EaseInQuad = 1, EaseOutQuad = 2, EaseInOutQuad = 3, EaseInCubic = 4, EaseOutCubic = 5,
    EaseInOutCubic = 6, EaseInQuart = 7, EaseOutQuart = 8, EaseInOutQuart = 9, EaseInQuint = 10,
    EaseOutQuint = 11, EaseInOutQuint = 12, EaseInElastic = 13, EaseOutElastic = 14, EaseInOutElastic = 15,
};

// The easing functions, in single precision (the elastic sines in double, rounded back).
struct EasyType {
    static float Liner(float t);
    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuart(float t);
    static float EaseOutQuart(float t);
    static float EaseInOutQuart(float t);
    static float EaseInQuint(float t);
    static float EaseOutQuint(float t);
    static float EaseInOutQuint(float t);
    static float EaseInElastic(float t);
    static float EaseOutElastic(float t);
    static float EaseInOutElastic(float t);

    // The function of type; t unchanged for Liner and any number outside 1-15.
    static float MatchedLerpType(LerpType type, float t);
};

}  // namespace engine
