/*
 * Runs a coin from set-up to pick-up. OnSetup has to run for each use, since it resets the scale,
 * draws a new spin speed and starts the growing routine. After that OnUpdate turns the coin every
 * frame, until a trigger contact with the player pays out and DeactivateObject switches it off.
 */
#include "game/round/ItemController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TimedStep.h"
#include "engine/math/Math.h"
#include "game/round/EffectManager.h"
#include "game/round/ServiceAccess.h"
#include "game/services/CoinManager.h"
#include "game/services/SoundManager.h"

namespace Varnel {

void ItemController::OnSetup() {
    transform().SetLocalScale(glm::vec3(0.0f));
    rotatingSpeed = engine::Random::Range(minRotatingSpeed, maxRotatingSpeed);
    StartRoutine(CRGrowing());
}

// TimedStep must advance t, as nothing else in the loop does, and its result serves directly as
// the uniform scale.
engine::Routine ItemController::CRGrowing() {
    float t = 0;
    while (t < 0.3f) {
        transform().SetLocalScale(glm::vec3(engine::TimedStep(t, 0.3f)));
        co_await engine::NextFrame{};
    }
}

void ItemController::OnUpdate() {
    const float degrees = rotatingSpeed * engine::Engine::Get().time().deltaTime;
    // Multiplying the turn on the left spins the coin about the upright axis, however the coin
    // itself is tilted.
    transform().SetRotation(engine::math::Euler(0, degrees, 0) * transform().Rotation());
}

void ItemController::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag("Player") || itemType != ItemType::COIN) return;
    if (SoundManager* sound = Sound()) sound->PlayOneSound(sound->collectCoin);
    if (CoinManager* wallet = Wallet()) wallet->AddCollectedCoins(1);
    if (EffectManager::Instance) {
        float halfHeight = 0;
        // Without a renderer or bounds the effect appears at the coin's own position.
        if (meshRender)
            if (const auto bounds = meshRender->WorldBounds()) halfHeight = bounds->extents.y;
        EffectManager::Instance->CreateCoinCollectEffect(transform().Position() + glm::vec3(0, halfHeight, 0));
    }
    DeactivateObject();
}

void ItemController::DeactivateObject() {
    transform().SetParent(nullptr, true);
    gameObject().SetActive(false);
}

}  // namespace Varnel
