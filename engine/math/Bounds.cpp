/*
 * Boxes a transformed box by growing a minimum and a maximum over its eight corners.
 */
#include "engine/math/Bounds.h"

#include <limits>

namespace engine {

Bounds Bounds::Transformed(const Bounds& local, const glm::mat4& localToWorld) {
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks the side on one axis: 5 (binary 101) gives (+1, -1, +1).
        const glm::vec3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
        const glm::vec3 p = glm::vec3(localToWorld * glm::vec4(local.center + sign * local.extents, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return FromMinMax(lo, hi);
}

}  // namespace engine
