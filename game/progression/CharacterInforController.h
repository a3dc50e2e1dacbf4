#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Varnel {

// One skin: its name (also its unlock key), price, body mesh and materials, trail anchors.
class CharacterInforController : public engine::Component {
public:
    std::string characterName;
    int characterPrice = 0;
    engine::Color lockedColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::GameObject> leftTrailTrans;
    engine::Ref<engine::GameObject> rightTrailTrans;
    std::vector<engine::Ref<engine::MeshFilter>> meshFilters;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenders;

    int SkinPrice() const { return characterPrice; }
    glm::vec3 LeftTrailPos() const;
    glm::vec3 RightTrailPos() const;
    engine::MeshFilter* GetMeshFilter(int index) const;
    engine::MeshRenderer* GetMeshRender(int index) const;
    // The skin's own (untinted) materials of its body.
    std::vector<engine::MaterialPtr> GetAllMeshMaterials() const;
};

}  // namespace Varnel
