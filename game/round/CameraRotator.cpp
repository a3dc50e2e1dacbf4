/*
 * Lowers the object's local Y angle by 10 degrees per second, scaled by frame time.
 */
#include "game/round/CameraRotator.h"

#include "engine/core/Engine.h"

namespace Varnel {

void CameraRotator::OnUpdate() {
    const float dt = engine::Engine::Get().time().deltaTime;
    transform().SetLocalEulerAngles(transform().LocalEulerAngles() + glm::vec3(0, -10, 0) * dt);
}

}  // namespace Varnel
