#include "engine/math/Bounds.h"

namespace engine {

Bounds Bounds::Transformed(const Bounds& local, const glm::mat4& localToWorld) {
    const glm::vec3 lo = local.Min(), hi = local.Max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const glm::vec3 world = glm::vec3(localToWorld * glm::vec4(corner, 1.0f));
        if (i == 0)
            out = {world, glm::vec3(0.0f)};
        else
            out.Encapsulate(world);
    }
    return out;
}

}  // namespace engine
