/*
 * Measures a pillar and plays its two effects. StartFading flattens it and blinks its alpha until
 * ScaleAndFadeOut stops the blink and plays the closing swell.
 */
#include "game/round/CenterPillarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/TimedStep.h"
#include "game/round/MeshRendererTools.h"

namespace Varnel {

glm::vec3 CenterPillarController::Size() const { return WorldSize(meshRenderer); }

glm::vec3 CenterPillarController::GetForwardCornerPosition() const {
    // The offset follows the world Z axis whatever way the pillar is turned: a depth of 2 at z =
    // 10 gives 11.
    return transform().Position() + glm::vec3(0, 0, Size().z * 0.5f);
}

glm::vec3 CenterPillarController::GetBackCornerPosition() const {
    return transform().Position() - glm::vec3(0, 0, Size().z * 0.5f);
}

glm::vec3 CenterPillarController::GetRightCornerPosition() const {
    return transform().Position() + glm::vec3(Size().x * 0.5f, 0, 0);
}

glm::vec3 CenterPillarController::GetLeftCornerPosition() const {
    return transform().Position() - glm::vec3(Size().x * 0.5f, 0, 0);
}

void CenterPillarController::StartFading() {
    transform().SetLocalScale(glm::vec3(1.0f, 0.05f, 1.0f));
    // Set before the routine starts, because CRBlinking takes the current colour as the bright
    // end.
    meshRenderer->OwnMaterial().color.a = 1.0f;
    StartRoutine(CRBlinking());
}

engine::Routine CenterPillarController::CRBlinking() {
    while (true) {
        const engine::Color start = meshRenderer->OwnMaterial().color;
        engine::Color end = start;
        end.a = 0.7f;
        // Leg 0 takes the alpha down to 0.7 and leg 1 brings it back, 0.2 s each.
        for (int leg = 0; leg < 2; ++leg) {
            const engine::Color from = leg == 0 ? start : end;
            const engine::Color to = leg == 0 ? end : start;
            float t = 0;
            while (t < 0.2f) {
                const float f = engine::TimedStep(t, 0.2f);
                meshRenderer->OwnMaterial().color = from + (to - from) * f;
                co_await engine::NextFrame{};
            }
        }
    }
}

void CenterPillarController::ScaleAndFadeOut() {
    // A blink left running would write the colour against the fade, so it is stopped before the
    // alpha is reset.
    StopAllRoutines();
    meshRenderer->OwnMaterial().color.a = 1.0f;
    StartRoutine(SwellAndFade(transform(), meshRenderer, 5.0f, 0.5f));
}

}  // namespace Varnel
