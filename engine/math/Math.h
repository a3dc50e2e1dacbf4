#pragma once
// Math conventions: y up, +z forward, +x right; angles in degrees.
// Euler angles (x, y, z) compose as rotation about z first, then x, then y: q = qy * qx * qz.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine::math {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 1.0f / kRad2Deg;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// The Euler angles of a rotation, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);
// Wraps an angle in degrees into [0, 360).
float WrapAngle(float degrees);

// Rotations.
// The angle between two unit rotations in degrees; 0 when they (nearly) coincide.
float Angle(const glm::quat& a, const glm::quat& b);
// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// The rotation that turns +z to forward and +y as close to up as it can; identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

// Scalars and vectors.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
template <class T>
T LerpUnclamped(const T& a, const T& b, float t) { return a + (b - a) * t; }
template <class T>
T Lerp(const T& a, const T& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float v);
// Steps current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
// Equal within a relative tolerance suited to float noise.
bool Approximately(float a, float b);

// Critically damped follow towards target; velocity is the caller's state, kept between calls.
// A non-positive deltaTime leaves both the value and the velocity as they are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);

}  // namespace engine::math
