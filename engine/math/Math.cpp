#include "engine/math/Math.h"

#include <cmath>

namespace engine::math {

glm::quat Euler(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(d.x * kDeg2Rad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y * kDeg2Rad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z * kDeg2Rad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

glm::vec3 EulerAngles(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: put the whole turn into y
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {WrapAngle(x * kRad2Deg), WrapAngle(y * kRad2Deg), WrapAngle(z * kRad2Deg)};
}

}  // namespace engine::math
