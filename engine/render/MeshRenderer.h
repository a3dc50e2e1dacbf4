#pragma once
#include "engine/core/CachedComponent.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace engine {

// Holds the mesh an object draws (the "mesh filter").
class MeshFilter : public Component {
public:
    MeshPtr sharedMesh;
};

// Draws the object's MeshFilter mesh with a list of materials (one per submesh; the first is
// used for a single-submesh mesh).
class MeshRenderer : public Component, public BoundsSource {
public:
    std::vector<MaterialPtr> sharedMaterials;
    bool visible = true;       // drawn at all
    bool castShadows = true;

    // The first material as shared (changing it changes every renderer that shares it).
    MaterialPtr SharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of the first material, cloned from the shared one on first use.
    Material& OwnMaterial();
    // Own copies of every material.
    std::vector<MaterialPtr>& OwnMaterials();

    // The object's mesh filter, if any.
    const MeshFilter* Filter() const { return filter_.Get(gameObject()); }
    // Mesh bounds in local and world space; nullopt without a mesh.
    std::optional<Bounds> LocalBounds() const override;
    std::optional<Bounds> WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The copies this renderer made; a slot is its own while it still holds that copy.
    std::vector<const Material*> owned_;
    Material& Own(size_t slot);
    CachedComponent<MeshFilter> filter_;
};

}  // namespace engine
