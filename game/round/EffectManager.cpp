/*
 * Hands out short visual effects from pools that grow on demand: a request takes an idle object
 * and builds a copy only when none is free. Switching an object off is what makes it idle again,
 * which CRPlaying does for coin particles and the landing squares do for themselves.
 */
#include "game/round/EffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "game/round/FadingSquareController.h"
#include "game/round/PoolLists.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Varnel {

engine::Ref<EffectManager> EffectManager::Instance;

void EffectManager::OnCreate() { ClaimInstance(Instance, *this); }
void EffectManager::OnDestroy() { ReleaseInstance(Instance, *this); }

// The square comes back neither placed nor started; the caller positions it, activates it and
// starts its fade.
FadingSquareController& EffectManager::GetFadingSquareControl(Varnel::FadingSquareSizeType size) {
    if (FadingSquareController* idle =
            FindIdle(listFadingSquareControl, [size](const FadingSquareController& f) { return f.fadingSquareSizeType == size; }))
        return *idle;
    for (const FadingSquareTemplate& t : fadingSquareControllers)
        if (t.fadingSquareSizeType == size) return AddCopy(listFadingSquareControl, t.create);
    throw std::logic_error(fmt::format("no landing square template of size {}", int(size)));
}

void EffectManager::CreateCoinCollectEffect(const glm::vec3& pos) {
    PlayParticle(listCoinCollectParticle, coinCollectEffectPrefab, pos);
}

void EffectManager::CreateCoinShowEffect(const glm::vec3& pos) { PlayParticle(listCoinShowParticle, coinShowEffectPrefab, pos); }

void EffectManager::PlayParticle(std::vector<engine::Ref<engine::ParticleSystem>>& pool,
                                 const Template<engine::ParticleSystem>& prefab, const glm::vec3& pos) {
    engine::ParticleSystem* effect = FindIdle(pool);
    if (!effect) {
        // A coin effect without a factory is simply not shown, whereas a missing square size
        // throws.
        if (!prefab.create) return;
        effect = &AddCopy(pool, prefab.create);
    }
    effect->gameObject().SetActive(true);
    effect->transform().SetPosition(pos);
    effect->StartRoutine(CRPlaying(effect));
}

// Runs on the effect itself, so that switching the effect off also ends its routine.
engine::Routine EffectManager::CRPlaying(engine::Ref<engine::ParticleSystem> effect) {
    effect->Play();
    // The wait equals the start lifetime, so the effect stays active while its first particles
    // live.
    co_await engine::Seconds{effect->startLifetimeMultiplier};
    // The effect may have been destroyed during the wait, so the reference is tested again.
    if (effect) effect->gameObject().SetActive(false);
}

}  // namespace Varnel
