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
    // Index ranges drawn with the renderer's materials in turn; empty: one range of all indices.
    struct SubMesh { uint32_t firstIndex = 0, indexCount = 0; };
    std::vector<SubMesh> submeshes;
    Bounds bounds;
    uint32_t version = 0;  // bumped on change so that renderers re-upload

    void RecalculateBounds();
    size_t SubMeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    SubMesh GetSubMesh(size_t i) const {
        return submeshes.empty() ? SubMesh{0, uint32_t(indices.size())} : submeshes.at(i);
    }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
