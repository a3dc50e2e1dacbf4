/*
 * Turns on depthTexture once at start, if the object has a camera with it off.
 */
#include "game/round/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Varnel {

void CameraController::OnStart() {
    if (engine::Camera* camera = gameObject().GetComponent<engine::Camera>(); camera && !camera->depthTexture)
        camera->depthTexture = true;
}

}  // namespace Varnel
