#include "game/round/FadingSquareController.h"

#include "engine/core/GameObject.h"
#include "game/round/TimedStep.h"

namespace Varnel {

void FadingSquareController::ScaleAndFadeOut() {
    StopAllRoutines();
    StartRoutine(CRScalingAndFading());
}

engine::Routine FadingSquareController::CRScalingAndFading() {
    const engine::Color savedColor = meshRenderer->OwnMaterial().color;
    const glm::vec3 savedScale = transform().LocalScale();
    float t = 0;
    while (t < 0.5f) {
        const float f = TimedStep(t, 0.5f);
        meshRenderer->OwnMaterial().color.a = savedColor.a * (1.0f - f);
        transform().SetLocalScale(glm::vec3(savedScale.x + (1.5f - savedScale.x) * f, savedScale.y,
                                            savedScale.z + (1.5f - savedScale.z) * f));
        co_await engine::NextFrame{};
    }
    transform().SetLocalScale(savedScale);
    meshRenderer->OwnMaterial().color = savedColor;
    gameObject().SetActive(false);
}

}  // namespace Varnel
