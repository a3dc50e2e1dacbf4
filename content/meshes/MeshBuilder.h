#pragma once
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace content {

// Assembles low-poly meshes from boxes and cylinders, wound clockwise seen from outside (the
// renderer's front faces), with per-vertex colours and optional submeshes.
class MeshBuilder {
public:
    // Starts a new submesh; what follows is drawn with the next material of the renderer.
    void BeginSubMesh();
    // Box by centre and full size.
    void Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color = glm::vec4(1));
    // Closed cylinder by centre, radius and full length along axis 0 (x), 1 (y) or 2 (z).
    void Cylinder(const glm::vec3& center, float radius, float length, int axis, int segments,
                  const glm::vec4& color = glm::vec4(1));
    // Quad a b c d (in order around its edge) facing `normal`, whatever order it was given in.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec3& normal, const glm::vec4& color);

    engine::MeshPtr Build(std::string name);

private:
    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv, const glm::vec4& color);
    engine::Mesh mesh_;
};

}  // namespace content
