/*
 * Gives the points on a pillar where roads and neighbours line up, and raises a new pillar to
 * ground level. The corner points are computed from the current position and world bounds on each
 * call, so they shift while the pillar moves.
 */
#include "game/round/PillarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/TimedStep.h"
#include "game/round/CenterPillarController.h"
#include "game/round/IngameManager.h"
#include "game/round/MeshRendererTools.h"

namespace Varnel {

glm::vec3 PillarController::Size() const { return WorldSize(meshRenderer); }

// The far corners sit inside the top face (a third of the depth, width over 2.1) so that a road
// standing there rests on the pillar.
glm::vec3 PillarController::GetForwardCornerPosition() const {
    return transform().Position() + glm::vec3(0, 0, Size().z / 3.0f);
}

// Uses the full half depth, unlike the forward corner: a depth of 6 gives 3 back but 2 forward.
glm::vec3 PillarController::GetBackCornerPosition() const {
    return transform().Position() - glm::vec3(0, 0, Size().z * 0.5f);
}

glm::vec3 PillarController::GetRightCornerPosition() const {
    return transform().Position() + glm::vec3(Size().x / 2.1f, 0, 0);
}

glm::vec3 PillarController::GetLeftCornerPosition() const {
    return transform().Position() - glm::vec3(Size().x / 2.1f, 0, 0);
}

void PillarController::MoveUp(float movingTime) { StartRoutine(CRMovingUp(movingTime)); }

// Moves only the height, ending at y 0; x and z stay as they were at the start.
engine::Routine RiseToGround(engine::Transform& pillar, float seconds) {
    const glm::vec3 start = pillar.Position();
    const glm::vec3 end(start.x, 0.0f, start.z);
    float t = 0;
    while (t < seconds) {
        pillar.SetPosition(start + (end - start) * engine::TimedStep(t, seconds));
        co_await engine::NextFrame{};
    }
}

engine::Routine PillarController::CRMovingUp(float movingTime) {
    // Detaching waits for the rise to finish, so the centre square travels up with its pillar.
    co_await RiseToGround(transform(), movingTime);
    for (engine::Transform* child : transform().Children()) {
        if (child->gameObject().GetComponent<CenterPillarController>()) {
            child->SetParent(nullptr, true);
            // Only the first match is released, and leaving at once avoids walking a child list
            // that SetParent has just changed.
            break;
        }
    }
}

void PillarController::CreateFadingSquare() {
    if (IngameManager::Instance) IngameManager::Instance->CreateFadingSquare(transform().Position(), pillarSizeType);
}

}  // namespace Varnel
