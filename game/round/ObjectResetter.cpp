/*
 * Follows the living character with a trigger volume, keeping the y and z offset measured at
 * start, and switches off whatever enters it.
 */
#include "game/round/ObjectResetter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/round/PlayerController.h"

#include <algorithm>

namespace Varnel {

void ObjectResetter::OnStart() {
    if (PlayerController::Instance) offset = transform().Position() - PlayerController::Instance->transform().Position();
}

void ObjectResetter::OnUpdate() {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player || player->PlayerState() != PlayerState::Player_Living) return;
    const glm::vec3 own = transform().Position();
    const glm::vec3 character = player->transform().Position();
    // Keeps its own x, so sideways movement is not followed.
    const glm::vec3 target(own.x, character.y + offset.y, character.z + offset.z);
    // The clamp prevents overshoot: a frame of 0.2 seconds or longer lands exactly on the target.
    const float f = std::clamp(5.0f * engine::Engine::Get().time().deltaTime, 0.0f, 1.0f);
    transform().SetPosition(own + (target - own) * f);
}

void ObjectResetter::OnTriggerEnter(engine::GameObject& other) { other.SetActive(false); }

}  // namespace Varnel
