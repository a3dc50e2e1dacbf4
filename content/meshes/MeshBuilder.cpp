/*
 * Accumulates vertices and indices in one mesh and hands it over finished. Box and the sides of
 * Cylinder go through Quad, which settles the winding, while the cylinder caps make the same test
 * on their own triangles. Faces share no vertices, so each keeps a flat normal. BeginSubMesh and
 * Build both close the open submesh by measuring how far the index list has grown, so its count
 * stays 0 until one of them runs.
 */
#include "content/meshes/MeshBuilder.h"

#include <cmath>
#include <utility>

namespace content {

uint32_t MeshBuilder::Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv, const glm::vec4& color) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color);
    return uint32_t(mesh_.positions.size() - 1);
}

void MeshBuilder::BeginSubMesh() {
    const uint32_t count = uint32_t(mesh_.indices.size());
    if (!mesh_.submeshes.empty()) {
        auto& last = mesh_.submeshes.back();
        last.indexCount = count - last.firstIndex;
    } else if (count > 0) {
        // Indices added before the first call get a submesh of their own: one box is 36 indices,
        // so calling this after it yields {0, 36} followed by an open {36, 0}.
        mesh_.submeshes.push_back({0, count});
    }
    mesh_.submeshes.push_back({count, 0});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec3& normal,
                       const glm::vec4& color) {
    // Clockwise from outside in left-handed axes: (b - a) x (c - a) points along the normal.
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0) std::swap(b, d);
    // Texture coordinates follow the order after the swap, so a reversed quad has its texture
    // mirrored across the a-c diagonal.
    const uint32_t i0 = Vertex(a, normal, {0, 0}, color), i1 = Vertex(b, normal, {1, 0}, color);
    const uint32_t i2 = Vertex(c, normal, {1, 1}, color), i3 = Vertex(d, normal, {0, 1}, color);
    for (uint32_t i : {i0, i1, i2, i0, i2, i3}) mesh_.indices.push_back(i);
}

void MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // The cyclic choice makes u x v point along +axis, so the corner order below already suits
        // sign +1, and Quad swaps it for sign -1.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            auto corner = [&](float su, float sv) {
                glm::vec3 p = center;
                p[axis] += sign * h[axis];
                p[u] += su * h[u];
                p[v] += sv * h[v];
                return p;
            };
            Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n, color);
        }
    }
}

void MeshBuilder::Cylinder(const glm::vec3& center, float radius, float length, int axis, int segments,
                           const glm::vec4& color) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto ring = [&](float angle) {
        glm::vec3 dir(0.0f);
        dir[u] = std::cos(angle);
        dir[v] = std::sin(angle);
        return dir;
    };
    glm::vec3 along(0.0f);
    along[axis] = length * 0.5f;
    glm::vec3 capNormal(0.0f);
    capNormal[axis] = 1.0f;
    // A full turn is split evenly. At least 3 segments are needed to enclose a volume; with 2, d0
    // + d1 would cancel out in the side normal.
    const float step = 6.2831853f / float(segments);
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 d0 = ring(step * float(i)), d1 = ring(step * float(i + 1));
        const glm::vec3 p0 = center + d0 * radius, p1 = center + d1 * radius;
        // Side: a flat-shaded facet keeps the low-poly look.
        Quad(p0 - along, p1 - along, p1 + along, p0 + along, glm::normalize(d0 + d1), color);
        for (float sign : {-1.0f, 1.0f}) {
            const glm::vec3 n = capNormal * sign, a = center + along * sign, b = p0 + along * sign, c = p1 + along * sign;
            uint32_t ia = Vertex(a, n, {0.5f, 0.5f}, color), ib = Vertex(b, n, {0, 0}, color), ic = Vertex(c, n, {1, 0}, color);
            if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(ib, ic);
            for (uint32_t idx : {ia, ib, ic}) mesh_.indices.push_back(idx);
        }
    }
}

engine::MeshPtr MeshBuilder::Build(std::string name) {
    if (!mesh_.submeshes.empty()) {
        auto& last = mesh_.submeshes.back();
        last.indexCount = uint32_t(mesh_.indices.size()) - last.firstIndex;
    }
    auto mesh = std::make_shared<engine::Mesh>(std::move(mesh_));
    // A moved-from mesh has unspecified contents, so the reset lets the builder start another mesh
    // from empty.
    mesh_ = {};
    mesh->name = std::move(name);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
