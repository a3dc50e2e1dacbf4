/*
 * Plays the landing flash as a routine that ends by switching the square off.
 */
#include "game/round/FadingSquareController.h"

#include "engine/core/GameObject.h"
#include "game/round/MeshRendererTools.h"

namespace Varnel {

void FadingSquareController::ScaleAndFadeOut() {
    StopAllRoutines();
    StartRoutine(CRScalingAndFading());
}

engine::Routine FadingSquareController::CRScalingAndFading() {
    const engine::Color savedColor = meshRenderer->OwnMaterial().color;
    const glm::vec3 savedScale = transform().LocalScale();
    co_await SwellAndFade(transform(), meshRenderer, 1.5f, 0.5f);
    // The square will be used again, so its scale and colour are put back before deactivation
    // makes it available.
    transform().SetLocalScale(savedScale);
    meshRenderer->OwnMaterial().color = savedColor;
    gameObject().SetActive(false);
}

}  // namespace Varnel
