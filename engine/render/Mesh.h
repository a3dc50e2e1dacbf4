#pragma once
#include "engine/math/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangle mesh data. Call RecalculateBounds after changing positions.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;  // optional per-vertex tint (empty: white)
    std::vector<uint32_t> indices;
    Bounds bounds;
    uint32_t version = 0;  // bumped on change so that renderers re-upload

    void RecalculateBounds();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
