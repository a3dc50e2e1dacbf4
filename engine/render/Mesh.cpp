/*
 * Fits a mesh's box around its positions in one pass; a mesh without positions gets default
 * bounds.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
