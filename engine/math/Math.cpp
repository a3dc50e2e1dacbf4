/*
 * Rotation, interpolation and smoothing helpers that keep no state of their own; SmoothDamp's
 * velocity lives with the caller. Much of the code guards the edges where the plain formula breaks
 * down: gimbal lock, parallel vectors, zero lengths and rounding past the domain of asin or acos.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

glm::quat Euler(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(d.x * kDeg2Rad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y * kDeg2Rad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z * kDeg2Rad, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, and EulerAngles reads its matrix entries for this same
    // order, so the two must change together.
    return qy * qx * qz;
}

float WrapAngle(float degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added; this brings it back
    // to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

glm::vec3 EulerAngles(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    // For this order the entry is -sin(x); rounding can push it just past 1, where asin returns
    // NaN.
    const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Near x = 90 or -90 degrees cos(x) vanishes, and with it both arguments of each atan2 below.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: put the whole turn into y
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {WrapAngle(x * kRad2Deg), WrapAngle(y * kRad2Deg), WrapAngle(z * kRad2Deg)};
}

float Angle(const glm::quat& a, const glm::quat& b) {
    const float dot = glm::dot(a, b);
    if (dot > 0.999999f) return 0.0f;
    // The dot product is the cosine of half the angle, hence the factor 2: 0.7071 gives 2 * 45 =
    // 90 degrees. abs treats q and -q as the rotation they share.
    return 2.0f * std::acos(std::min(std::abs(dot), 1.0f)) * kRad2Deg;
}

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Clamp01(t);
    // b and -b are the same rotation; the one on a's side gives the shorter arc.
    const glm::quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::quat(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t,
                                    a.y + (to.y - a.y) * t, a.z + (to.z - a.z) * t));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));  // glm takes the shorter arc
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / length;
    glm::vec3 r = glm::cross(up, f);
    // The helper axis is y unless forward is itself nearly vertical, then x, so the cross product
    // cannot vanish again.
    if (glm::length(r) < 1e-6f)  // up is parallel to forward: any perpendicular will do
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 around 1000, and the floor of 8 epsilon
    // lets values near zero match.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     std::numeric_limits<float>::epsilon() * 8.0f);
    return std::abs(b - a) < tolerance;
}

namespace {
// The spring's decay over one step, exp(-omega * dt) by its cheap polynomial approximation.
float SpringDecay(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

// The value moves as a damped spring. From 0 towards 10 at rest, with smoothTime 1, no speed limit
// and deltaTime 0.1: omega is 2, decay about 0.819, change -10 and temp -2, so the output is 10 -
// 12 * 0.819, about 0.17, and velocity becomes about 3.28.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Written as a negation so that a NaN deltaTime returns here too.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega, deltaTime);
    // Limiting the distance the spring sees limits its speed; an infinite maxSpeed leaves it
    // unlimited.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // overshot: stop at the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega, deltaTime);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Shortens the vector as a whole rather than per axis, which keeps its direction.
    if (const float length = glm::length(change); length > maxChange) change *= maxChange / length;
    const glm::vec3 goal = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = goal + (change + temp) * decay;
    // Positive when the output lies beyond the target in the direction of travel.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace engine::math
