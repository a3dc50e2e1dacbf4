/*
 * Gives a renderer private copies of shared materials on demand and reports its mesh's bounds.
 * OwnMaterial and OwnMaterials both go through Own, which compares a slot with the copy it last
 * made there, so repeated calls return the same copy until another material is put in the slot.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/LiveSet.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
}

Material& MeshRenderer::Own(size_t slot) {
    if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size(), nullptr);
    MaterialPtr& m = sharedMaterials[slot];
    // An empty slot gets a default material. owned_ serves for comparison only; the pointer in
    // sharedMaterials keeps the copy alive.
    if (!m || m.get() != owned_[slot]) {
        m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>();
        owned_[slot] = m.get();
    }
    return *m;
}

Material& MeshRenderer::OwnMaterial() {
    // Own indexes the slot directly, so slot 0 must exist first.
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    return Own(0);
}

std::vector<MaterialPtr>& MeshRenderer::OwnMaterials() {
    for (size_t i = 0; i < sharedMaterials.size(); ++i) Own(i);
    return sharedMaterials;
}

std::optional<Bounds> MeshRenderer::LocalBounds() const {
    const MeshFilter* filter = Filter();
    if (!filter || !filter->sharedMesh) return std::nullopt;
    return filter->sharedMesh->bounds;
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    auto local = LocalBounds();
    if (!local) return std::nullopt;
    return Bounds::Transformed(*local, transform().LocalToWorld());
}

void MeshRenderer::OnEnable() { LiveSet<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { LiveSet<MeshRenderer>::Remove(this); }

}  // namespace engine
