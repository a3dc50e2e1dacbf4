#pragma once
// Math conventions: y up, +z forward, +x right; angles in degrees.
// Euler angles (x, y, z) compose as rotation about z first, then x, then y: q = qy * qx * qz.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 1.0f / kRad2Deg;

glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// The Euler angles of a rotation, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);
// Wraps an angle in degrees into [0, 360).
float WrapAngle(float degrees);

}  // namespace engine::math
