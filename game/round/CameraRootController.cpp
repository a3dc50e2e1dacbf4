/*
 * Moves and turns the camera rig after the living player; without one, it stays where it is. The
 * velocity kept between frames is what makes the damped movement continuous.
 */
#include "game/round/CameraRootController.h"

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "game/round/PlayerController.h"

namespace Varnel {

void CameraRootController::OnLateUpdate() {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player || player->PlayerState() != PlayerState::Player_Living) return;

    const glm::vec3 own = transform().Position();
    const glm::vec3 character = player->transform().Position();
    const float dt = engine::Engine::Get().time().deltaTime;
    // The target keeps the rig's own height, so a jump does not lift the view.
    transform().SetPosition(engine::math::SmoothDamp(own, glm::vec3(character.x, own.y, character.z), velocity,
                                                     smoothTime, engine::math::kInfinity, dt));

    const glm::quat heading = player->transform().LocalRotation();
    if (engine::math::Angle(transform().LocalRotation(), heading) > 0.1f) {
        isDoneRotating = false;
        transform().SetLocalRotation(engine::math::Slerp(transform().LocalRotation(), heading, rotatingSpeed));
    } else if (!isDoneRotating) {
        isDoneRotating = true;
        // Once the angle is 0.1 or less, the rig takes the exact heading a single time; the flag
        // then holds until the angle opens again.
        transform().SetLocalRotation(heading);
    }
}

}  // namespace Varnel
