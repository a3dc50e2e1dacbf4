/*
 * Builds the draw lists for one camera's view. Collect stores the matrices and light first,
 * because mesh culling reads viewProjection and particle quads read view. Meshes are culled, split
 * by transparency, sorted and merged into instanced draws, while trails and particles become
 * triangles in one shared vertex buffer with a range per source. The output lists are cleared and
 * refilled by each Collect, so they describe only the latest camera.
 */
#include "engine/render/RenderList.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LiveSet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Being static, it outlives the draws that keep a pointer to it.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

bool SameRun(const Mesh* mesh, const Material* material, Mesh::SubMesh range, const RenderList::MeshDraw& draw) {
    return mesh == draw.mesh.get() && material == draw.material && range.firstIndex == draw.range.firstIndex &&
           range.indexCount == draw.range.indexCount;
}

}  // namespace

// Only a strictly greater depth swaps, which is what keeps ties in place: depths 5, 0, 0 become 0,
// 0, 5 with the two zeros in their former order.
void RenderList::CamerasInOrder(std::vector<Camera*>& out) {
    out.assign(LiveSet<Camera>::All().begin(), LiveSet<Camera>::All().end());
    // Insertion sort: stable like the cameras' enabling order, and it allocates nothing.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->depth > out[j]->depth; --j) std::swap(out[j - 1], out[j]);
}

void RenderList::Collect(const Camera& camera, glm::ivec2 viewport) {
    const float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
    clearColor = camera.clearColor;
    clearToBackground = camera.clearToBackground;
    view = camera.View();
    viewProjection = camera.Projection(aspect) * view;
    const glm::vec3 eye = camera.transform().Position();

    const DirectionalLight* sun = DirectionalLight::Main();
    // Points from a surface towards the light, so it is the reverse of the light's travel. Without
    // a light in the scene, fixed values keep objects lit.
    light.toLight = sun ? -glm::normalize(sun->Direction()) : glm::normalize(glm::vec3(0.3f, 1.0f, -0.5f));
    light.color = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.8f);
    light.ambient = sun ? glm::vec3(sun->ambient) : glm::vec3(0.45f);

    CollectMeshes(eye, camera.transform().Forward());
    CollectEffects(eye);
}

// The bounds of a mesh's positions as of its version, whether or not its own are up to date.
const Bounds& RenderList::BoundsOf(const MeshPtr& mesh) {
    // The key is a raw address, which a new mesh can reuse once the old one is freed. Comparing
    // the weak source catches that, and comparing the version catches edits to the same mesh.
    KnownBounds& known = bounds_[mesh.get()];
    if (known.source.lock() == mesh && known.version == mesh->version) return known.bounds;
    known.source = mesh;
    known.version = mesh->version;
    const auto& p = mesh->positions;
    known.bounds = p.empty() ? Bounds{} : Bounds::FromMinMax(p[0], p[0]);
    for (const glm::vec3& position : p) known.bounds.Encapsulate(position);
    return known.bounds;
}

void RenderList::CollectMeshes(const glm::vec3& eye, const glm::vec3& forward) {
    // Entries of freed meshes are swept out once every 601 calls, so the map does not keep them
    // forever and most calls skip the scan.
    if (sweepCountdown_-- == 0) {
        sweepCountdown_ = 600;
        std::erase_if(bounds_, [](const auto& entry) { return entry.second.source.expired(); });
    }
    // Items hold the address of the filter's mesh pointer instead of a counted copy, so they are
    // usable only while the filters stay unchanged.
    opaqueItems_.clear();
    transparentItems_.clear();
    for (MeshRenderer* renderer : LiveSet<MeshRenderer>::All()) {
        if (!renderer->visible) continue;
        const MeshFilter* filter = renderer->Filter();
        if (!filter || !filter->sharedMesh || filter->sharedMesh->indices.empty()) continue;
        const MeshPtr& mesh = filter->sharedMesh;
        const glm::mat4 model = renderer->transform().LocalToWorld();
        // AddDraws inverts this matrix for the normals, and a determinant of zero has no inverse.
        if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;  // scaled flat: nothing to see
        // Off-screen meshes would still cost their vertices and triangle setup.
        if (OutsideView(BoundsOf(mesh), viewProjection * model)) continue;
        // Distance along the view direction, not straight-line distance from the eye.
        const float depth = glm::dot(glm::vec3(model * glm::vec4(mesh->bounds.center, 1.0f)) - eye, forward);
        const auto& materials = renderer->sharedMaterials;
        for (size_t s = 0; s < mesh->SubMeshCount(); ++s) {
            // Submeshes beyond the end of the list reuse the last material: with two materials,
            // submesh 3 takes materials[1].
            const Material* material = materials.empty() ? nullptr : materials[std::min(s, materials.size() - 1)].get();
            if (!material) material = &DefaultMaterial();
            (material->transparent ? transparentItems_ : opaqueItems_)
                .push_back({&mesh, material, mesh->GetSubMesh(s), model, depth});
        }
    }

    // Within a run, nearest first: the depth test then skips shading what is hidden.
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
        // Mesh, material and range come first so that equal items become neighbours, as AddDraws
        // compares an item only with the last draw. Address order means nothing in itself; it just
        // groups.
        if (a.mesh->get() != b.mesh->get()) return a.mesh->get() < b.mesh->get();
        if (a.material != b.material) return a.material < b.material;
        if (a.range.firstIndex != b.range.firstIndex) return a.range.firstIndex < b.range.firstIndex;
        if (a.range.indexCount != b.range.indexCount) return a.range.indexCount < b.range.indexCount;
        return a.depth < b.depth;
    });
    // Blending needs whatever lies behind to be drawn already, so depth alone decides here and
    // runs are not grouped.
    std::sort(transparentItems_.begin(), transparentItems_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    instances.clear();
    // Both calls append to the same instances array, so the transparent draws' first indices
    // continue after the opaque ones.
    AddDraws(opaqueItems_, false, opaque);
    AddDraws(transparentItems_, true, transparent);
}

// With oneByOne each item becomes its own draw in the given order. Otherwise an item matching the
// last draw just raises its count: A, A, B gives two draws with counts 2 and 1, starting at
// instances 0 and 2.
void RenderList::AddDraws(const std::vector<Item>& items, bool oneByOne, std::vector<MeshDraw>& out) {
    out.clear();
    for (const Item& item : items) {
        const auto index = uint32_t(instances.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
        instances.push_back({item.model, glm::transpose(glm::inverse(glm::mat3(item.model)))});
        if (!oneByOne && !out.empty() && SameRun(item.mesh->get(), item.material, item.range, out.back())) {
            ++out.back().instanceCount;
            continue;
        }
        const Material& m = *item.material;
        out.push_back({*item.mesh, item.range, &m, m.Tinted(), m.texture, m.unlit, index, 1});
    }
}

void RenderList::CollectEffects(const glm::vec3& eye) {
    effectVertices.clear();
    effects.clear();
    auto& out = effectVertices;
    auto quad = [&out](const FlatVertex& a, const FlatVertex& b, const FlatVertex& c, const FlatVertex& d) {
        out.push_back(a), out.push_back(b), out.push_back(c);
        out.push_back(a), out.push_back(c), out.push_back(d);
    };
    // Start of the range still open. close turns the vertices added since then into one effect, or
    // adds nothing if there are none, so a system without particles costs no draw.
    size_t first = 0;
    auto close = [&](const MaterialPtr& material) {
        if (out.size() == first) return;
        effects.push_back({material ? material->texture : nullptr, uint32_t(first), uint32_t(out.size() - first)});
        first = out.size();
    };

    const double now = Engine::Get().time().time;
    for (const TrailRenderer* trail : LiveSet<TrailRenderer>::All()) {
        const auto& points = trail->Points();
        if (points.size() < 2 || trail->time <= 0) continue;
        const Color tint = trail->material ? trail->material->Tinted() : Color(1);
        // A ribbon facing the camera: each point is widened across the view direction.
        auto edge = [&](size_t i, glm::vec3& left, glm::vec3& right, Color& color) {
            // The direction runs from the previous point to the next; at the ends the index is
            // clamped, so point 0 uses points 0 and 1.
            const glm::vec3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
            glm::vec3 side = glm::cross(along, points[i].position - eye);
            const float len = glm::length(side);
            // Coinciding points, or a ribbon running straight at the eye, leave no sideways
            // direction; world x avoids dividing by zero.
            side = len > 1e-6f ? side / len : glm::vec3(1, 0, 0);
            const float age = std::clamp(float((now - points[i].born) / trail->time), 0.0f, 1.0f);
            const float width = glm::mix(trail->startWidth, trail->endWidth, age);
            color = glm::mix(trail->startColor, trail->endColor, age) * tint;
            left = points[i].position - side * (width * 0.5f);
            right = points[i].position + side * (width * 0.5f);
        };
        glm::vec3 l0, r0, l1, r1;
        Color c0, c1;
        edge(0, l0, r0, c0);
        for (size_t i = 1; i < points.size(); ++i) {
            edge(i, l1, r1, c1);
            quad({l0, {0, 0}, c0}, {r0, {1, 0}, c0}, {r1, {1, 1}, c1}, {l1, {0, 1}, c1});
            // The next segment starts on this one's end edge, so the ribbon has no gaps and each
            // edge is computed once.
            l0 = l1, r0 = r1, c0 = c1;
        }
        close(trail->material);
    }

    // Particles are camera-facing squares that shrink and fade out over their life.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    // right and up are the first two rows of the view rotation, which are the camera's axes in
    // world space; glm indexes columns first.
    for (const ParticleSystem* system : LiveSet<ParticleSystem>::All()) {
        const Color tint = system->material ? system->material->Tinted() : Color(1);
        for (const auto& p : system->Particles()) {
            // Runs from 1 at birth to 0 at the end: at age 0.5 of 2 seconds it is 0.75, so a size
            // of 0.4 gives a half-width of 0.15 and alpha drops to 75%.
            const float life = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
            const float half = 0.5f * p.size * life;
            Color color = p.color * tint;
            color.a *= life;
            const glm::vec3 r = right * half, u = up * half;
            quad({p.position - r + u, {0, 0}, color}, {p.position + r + u, {1, 0}, color},
                 {p.position + r - u, {1, 1}, color}, {p.position - r - u, {0, 1}, color});
        }
        close(system->material);
    }
}

}  // namespace engine
