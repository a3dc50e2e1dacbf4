#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/GameEnums.h"

#include <glm/vec3.hpp>

namespace Varnel {

// One pillar of the course. Its position is the centre of its top face; the corners the road
// stands on and lands against are measured from there with the renderer's world box.
class PillarController : public engine::Component {
public:
    Varnel::PillarSurfaceType pillarSurfaceType = Varnel::PillarSurfaceType::GRASS;
    Varnel::PillarSizeType pillarSizeType = Varnel::PillarSizeType::SMALL;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    Varnel::PillarSurfaceType PillarSurfaceType() const { return pillarSurfaceType; }
    Varnel::PillarSizeType PillarSizeType() const { return pillarSizeType; }

    glm::vec3 GetForwardCornerPosition() const;
    glm::vec3 GetBackCornerPosition() const;
    glm::vec3 GetRightCornerPosition() const;
    glm::vec3 GetLeftCornerPosition() const;

    // Rises to height 0 over movingTime, then lets go of the centre square it carried up.
    void MoveUp(float movingTime);
    // Flashes the landing square over this pillar.
    void CreateFadingSquare();

private:
    glm::vec3 Size() const;
    engine::Routine CRMovingUp(float movingTime);
};

// Moves a pillar from where it stands straight to height 0 over `seconds`.
engine::Routine RiseToGround(engine::Transform& pillar, float seconds);

}  // namespace Varnel
