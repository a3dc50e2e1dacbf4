#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Varnel {

// One skin: its name (also its unlock key), price, body mesh and materials, trail anchors. A
// copy made while the skin is locked wears `lockedColor` on its own material copies.
class CharacterInforController : public engine::Component {
public:
    std::string characterName;
    int characterPrice = 0;
    engine::Color lockedColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<engine::Color> defaultColor;
    engine::Ref<engine::GameObject> leftTrailTrans;
    engine::Ref<engine::GameObject> rightTrailTrans;
    std::vector<engine::Ref<engine::MeshFilter>> meshFilters;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenders;
    // Builds a fresh, inactive copy of this skin at the origin (the skin's template).
    std::function<CharacterInforController&()> create;

    engine::MaterialPtr Material() const;
    int SkinPrice() const { return characterPrice; }
    bool IsUnlocked() const;
    int SequenceNumber() const { return sequenceNumber_; }
    void SetSequenceNumber(int number) { sequenceNumber_ = number; }
    glm::vec3 LeftTrailPos() const;
    glm::vec3 RightTrailPos() const;
    engine::MeshFilter* GetMeshFilter(int index) const;
    engine::MeshRenderer* GetMeshRender(int index) const;
    // The skin's own (untinted) materials of its body.
    std::vector<engine::MaterialPtr> GetAllMeshMaterials() const;

    // Stores the unlock (flushed), plays "unlock", takes the price from the wallet and gives
    // the colours back. The caller checks the wallet.
    void Unlock();
    void RotateThisSkin(float speed);
    // Stops the spin and turns back to rest through the Euler angles, at `speed` degrees a second.
    void ResetRotation(float speed);
    void MoveByVector(glm::vec3 dir);
    void SetLocalScale(glm::vec3 scale);

    void OnCreate() override;

private:
    engine::Routine CRRotating(float speed);
    engine::Routine CRResettingRotation(float speed);
    void PaintMaterials(bool unlocked);
    int sequenceNumber_ = 0;
};

}  // namespace Varnel
