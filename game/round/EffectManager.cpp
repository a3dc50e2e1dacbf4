#include "game/round/EffectManager.h"

#include "engine/core/GameObject.h"
#include "game/round/FadingSquareController.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Varnel {

engine::Ref<EffectManager> EffectManager::Instance;

void EffectManager::OnCreate() {
    if (Instance && Instance.Get() != this) engine::GameObject::Destroy(&Instance->gameObject());
    Instance = this;
}

void EffectManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

FadingSquareController& EffectManager::GetFadingSquareControl(Varnel::FadingSquareSizeType size) {
    for (const auto& ref : listFadingSquareControl)
        if (FadingSquareController* f = ref.Get(); f && !f->gameObject().ActiveInHierarchy() && f->fadingSquareSizeType == size)
            return *f;
    for (const FadingSquareTemplate& t : fadingSquareControllers) {
        if (t.fadingSquareSizeType != size) continue;
        FadingSquareController& copy = t.create();
        copy.gameObject().SetActive(false);
        listFadingSquareControl.emplace_back(copy);
        return copy;
    }
    throw std::logic_error(fmt::format("no landing square template of size {}", int(size)));
}

void EffectManager::CreateCoinCollectEffect(const glm::vec3& pos) {
    PlayParticle(listCoinCollectParticle, coinCollectEffectPrefab, pos);
}

void EffectManager::CreateCoinShowEffect(const glm::vec3& pos) { PlayParticle(listCoinShowParticle, coinShowEffectPrefab, pos); }

void EffectManager::PlayParticle(std::vector<engine::Ref<engine::ParticleSystem>>& pool,
                                 const Template<engine::ParticleSystem>& prefab, const glm::vec3& pos) {
    engine::ParticleSystem* effect = nullptr;
    for (const auto& ref : pool)
        if (engine::ParticleSystem* p = ref.Get(); p && !p->gameObject().ActiveInHierarchy()) { effect = p; break; }
    if (!effect) {
        if (!prefab.create) return;
        effect = &prefab.create();
        pool.emplace_back(*effect);
    }
    effect->gameObject().SetActive(true);
    effect->transform().SetPosition(pos);
    effect->StartRoutine(CRPlaying(effect));
}

// Runs on the effect itself, so that switching the effect off also ends its routine.
engine::Routine EffectManager::CRPlaying(engine::Ref<engine::ParticleSystem> effect) {
    effect->Play();
    co_await engine::Seconds{effect->startLifetimeMultiplier};
    if (effect) effect->gameObject().SetActive(false);
}

}  // namespace Varnel
