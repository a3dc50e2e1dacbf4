#pragma once
#include "engine/math/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;

// A vertex of pre-coloured geometry: trails, particles, the background.
struct FlatVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Per drawn mesh: the model matrix and the matrix for its normals, worked out once here
// instead of for every vertex.
struct MeshInstance {
    glm::mat4 model;
    glm::mat3 normal;
};

// What one camera draws, worked out from the scene without a GPU: meshes culled against the
// view, opaque ones sorted into runs drawn as one instanced call, transparent ones back to
// front, and the vertices of trails and particles. A backend only submits it.
class RenderList {
public:
    // `instanceCount` instances of one submesh and material, from `firstInstance` on.
    struct MeshDraw {
        MeshPtr mesh;
        Mesh::SubMesh range;
        const Material* material;
        Color color;         // the material's tinted colour
        PicturePtr texture;  // null: plain colour
        bool unlit;
        uint32_t firstInstance, instanceCount;
    };
    struct EffectDraw {
        PicturePtr texture;  // null: plain colour
        uint32_t firstVertex, vertexCount;
    };
    struct Light {
        glm::vec3 toLight, color, ambient;
    };

    // Refills the list with what `camera` sees in a viewport of `viewport` pixels.
    void Collect(const Camera& camera, glm::ivec2 viewport);

    // The enabled cameras in drawing order (increasing depth, ties in enabling order).
    static void CamerasInOrder(std::vector<Camera*>& out);

    Color clearColor{0, 0, 0, 1};
    bool clearToBackground = false;
    glm::mat4 view{1.0f}, viewProjection{1.0f};
    Light light{};
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;     // back to front, one instance each
    std::vector<MeshInstance> instances;   // of the opaque draws, then of the transparent ones
    std::vector<FlatVertex> effectVertices;
    std::vector<EffectDraw> effects;

private:
    struct Item {
        const MeshPtr* mesh;
        const Material* material;
        Mesh::SubMesh range;
        glm::mat4 model;
        float depth;
    };
    struct KnownBounds {
        std::weak_ptr<Mesh> source;
        uint32_t version = 0;
        Bounds bounds;
    };
    const Bounds& BoundsOf(const MeshPtr& mesh);
    void CollectMeshes(const glm::vec3& eye, const glm::vec3& forward);
    void AddDraws(const std::vector<Item>& items, bool oneByOne, std::vector<MeshDraw>& out);
    void CollectEffects(const glm::vec3& eye);

    std::vector<Item> opaqueItems_, transparentItems_;
    std::unordered_map<const Mesh*, KnownBounds> bounds_;
    uint32_t sweepCountdown_ = 0;
};

}  // namespace engine
