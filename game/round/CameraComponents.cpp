/*
 * Three small scene behaviours: one sets up a camera once at start, the other two write their
 * object's local transform during updates.
 */
#include "game/round/CameraComponents.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Varnel {

void CameraController::OnStart() {
    if (engine::Camera* camera = gameObject().GetComponent<engine::Camera>(); camera && !camera->depthTexture)
        camera->depthTexture = true;
}

void CameraRotator::OnUpdate() {
    const float dt = engine::Engine::Get().time().deltaTime;
    transform().SetLocalEulerAngles(transform().LocalEulerAngles() + glm::vec3(0, -10, 0) * dt);
}

void KeepPos::OnUpdate() {
    // Compared first, so the transform is written only after something has moved it.
    if (transform().LocalPosition() != pos) transform().SetLocalPosition(pos);
}

}  // namespace Varnel
