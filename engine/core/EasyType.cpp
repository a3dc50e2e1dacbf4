/*
 * Maps progress t, normally 0 to 1, to eased progress, either through a named curve or through
 * MatchedLerpType by number. The functions hold no state and do not clamp t. The power curves
 * build their "out" form by mirroring the "in" form about the end, using u = t - 1.
 */
#include "engine/core/EasyType.h"

#include <cmath>

namespace engine {

namespace {
// A single-precision factor times a sine taken in double precision, rounded back.
float TimesSine(float factor, float angle) { return float(double(factor) * std::sin(double(angle))); }
}  // namespace

float EasyType::Liner(float t) { return t; }
float EasyType::EaseInQuad(float t) { return t * t; }
float EasyType::EaseOutQuad(float t) { return t * (2.0f - t); }
// Both branches give 0.5 at t = 0.5, so the halves join without a jump.
float EasyType::EaseInOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f; }
float EasyType::EaseInCubic(float t) { return t * t * t; }
float EasyType::EaseOutCubic(float t) {
    const float u = t - 1.0f;
    // An odd power keeps the negative sign of u, so 1 is added; the even quartic power is
    // subtracted from 1 instead.
    return u * u * u + 1.0f;
}
float EasyType::EaseInOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float v = 2.0f * t - 2.0f;
    // At t = 0.75, v is -0.5 and the result is -0.25 * 0.25 + 1 = 0.9375. At 0.5 it gives 0.5,
    // meeting the first half.
    return (t - 1.0f) * v * v + 1.0f;
}
float EasyType::EaseInQuart(float t) { return t * t * t * t; }
float EasyType::EaseOutQuart(float t) {
    const float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}
float EasyType::EaseInOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    // The first half reaches 8 * 0.0625 = 0.5 at the middle, and here u = -0.5 gives 1 - 0.5, the
    // same value.
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}
float EasyType::EaseInQuint(float t) { return t * t * t * t * t; }
float EasyType::EaseOutQuint(float t) {
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float EasyType::EaseInOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = t - 1.0f;
    return 16.0f * u * u * u * u * u + 1.0f;
}
float EasyType::EaseInElastic(float t) { return TimesSine(0.04f - 0.04f / t, 25.0f * t) + 1.0f; }
float EasyType::EaseOutElastic(float t) { return TimesSine(0.04f * t / (t - 1.0f), 25.0f * (t - 1.0f)); }
float EasyType::EaseInOutElastic(float t) {
    const float u = t - 0.5f;
    if (u < 0.0f) return TimesSine(0.02f + 0.01f / u, 50.0f * u);
    return TimesSine(0.02f - 0.01f / u, 50.0f * u) + 1.0f;
}

float EasyType::MatchedLerpType(LerpType type, float t) {
    using F = float (*)(float);
    // Indexed by the number of the LerpType, so the order must match the enum, and a new type
    // needs its entry at the same place.
    static constexpr F functions[] = {
        Liner, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInCubic, EaseOutCubic, EaseInOutCubic, EaseInQuart,
        EaseOutQuart, EaseInOutQuart, EaseInQuint, EaseOutQuint, EaseInOutQuint, EaseInElastic, EaseOutElastic,
        EaseInOutElastic,
    };
    // The unsigned cast turns negative numbers into very large ones, so the single comparison
    // below rejects both ends of the range.
    const auto index = static_cast<uint32_t>(type);
    return index < 16 ? functions[index](t) : t;
}

}  // namespace engine
