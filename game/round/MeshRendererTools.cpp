/*
 * Measures a renderer in the world and animates a spreading fade, with missing bounds read as zero
 * size. SwellAndFade needs a set renderer and a target that outlives the routine.
 */
#include "game/round/MeshRendererTools.h"

#include "engine/core/TimedStep.h"

namespace Varnel {

glm::vec3 WorldSize(const engine::Ref<engine::MeshRenderer>& renderer) {
    if (!renderer) return glm::vec3(0.0f);
    const auto bounds = renderer->WorldBounds();
    return bounds ? bounds->Size() : glm::vec3(0.0f);
}

engine::Routine SwellAndFade(engine::Transform& target, engine::Ref<engine::MeshRenderer> renderer, float width,
                             float seconds) {
    // Start values are taken once, because scaling the current alpha each frame would compound the
    // fade.
    const float startAlpha = renderer->OwnMaterial().color.a;
    const glm::vec3 startScale = target.LocalScale();
    float t = 0;
    while (t < seconds) {
        const float f = engine::TimedStep(t, seconds);
        renderer->OwnMaterial().color.a = startAlpha * (1.0f - f);
        target.SetLocalScale(glm::vec3(startScale.x + (width - startScale.x) * f, startScale.y,
                                       startScale.z + (width - startScale.z) * f));
        co_await engine::NextFrame{};
    }
}

}  // namespace Varnel
