#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/GameEnums.h"

#include <glm/vec3.hpp>

namespace Varnel {

// The small square marking a pillar's centre: blinks while it waits and swells out of sight
// on a perfect landing.
class CenterPillarController : public engine::Component {
public:
    Varnel::CenterPillarSizeType centerPillarSizeType = Varnel::CenterPillarSizeType::SMALL;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    Varnel::CenterPillarSizeType CenterPillarSizeType() const { return centerPillarSizeType; }

    glm::vec3 GetForwardCornerPosition() const;
    glm::vec3 GetBackCornerPosition() const;
    glm::vec3 GetRightCornerPosition() const;
    glm::vec3 GetLeftCornerPosition() const;

    void StartFading();
    void ScaleAndFadeOut();

private:
    glm::vec3 Size() const;
    engine::Routine CRBlinking();
};

}  // namespace Varnel
