#pragma once
#include "content/round/LookTable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class GameObject; }

namespace content::round {

// The object trees of the round's templates, built from the look table. Every call builds a
// fresh, inactive tree at the origin; copies share their meshes and materials, and a piece that
// animates its colour takes its renderer's own material copy.
class ModelBuilder {
public:
    explicit ModelBuilder(LookTable look);
    const LookTable& Look() const { return look_; }

    // A pillar of a style and size (0-4): column, band and top face, pivot at the top centre.
    engine::GameObject& Pillar(std::string_view surface, int size) const;
    // The style's finish pillar: MEDIUM, with a chequered top.
    engine::GameObject& FinishPillar(std::string_view surface) const;
    // The centre marker of a size in a style's colour; a unit-high box resting on the top face.
    engine::GameObject& CentreSquare(std::string_view surface, int size) const;
    // The landing flash over a pillar of a size.
    engine::GameObject& FadingSquare(int size) const;
    // A road standing on its pivot end; forward grows along local z, right along local x.
    engine::GameObject& Road(bool forward) const;
    engine::GameObject& Coin() const;
    // A burst of coin sparks (collect) or of white sparkles (show).
    engine::GameObject& CoinBurst(bool collect) const;
    // The default car: body with kinematic rigid body and collider, tagged "Player", and two trail
    // anchors "LeftTrail" and "RightTrail".
    engine::GameObject& Car() const;
    // The trigger box that trails the character, placed at its offset from a character at the origin.
    engine::GameObject& CleanUpVolume() const;
    // The camera rig at the origin with the main camera at its authored offset.
    engine::GameObject& CameraRig() const;
    // The first-run guide: a screen canvas with a hand and a hint over a dimmed screen that is
    // one button, "GuideClose", so that the touch closing it never reaches the road.
    engine::GameObject& GuideOverlay() const;

private:
    // What every copy of one surface style shares.
    struct StyleAssets {
        std::array<engine::MeshPtr, 5> pillars;  // per size
        engine::MeshPtr finish;
        engine::MaterialPtr centre;
    };

    engine::GameObject& MeshObject(std::string name, engine::MeshPtr mesh, engine::MaterialPtr material) const;
    const StyleAssets& Assets(std::string_view surface) const;
    engine::MeshPtr PillarMesh(const PillarStyleLook& style, float width, bool finish) const;

    LookTable look_;
    engine::MaterialPtr vertexColored_;  // white: the mesh colours show as they are
    engine::MaterialPtr road_, coin_, fading_, spark_;
    engine::MeshPtr roadForward_, roadRight_, coinMesh_, carMesh_;
    std::vector<engine::MaterialPtr> carMaterials_;
    std::array<engine::MeshPtr, 5> centreMeshes_, fadingMeshes_;  // per size
    std::map<std::string, StyleAssets, std::less<>> styles_;  // by surface name
};

}  // namespace content::round
