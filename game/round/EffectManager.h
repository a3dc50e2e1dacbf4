/*
 * Declares the owner of the coin particle and landing square pools. Callers reach it through
 * Instance, and the templates supply new copies whenever a pool has no idle object left.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/round/GameEnums.h"
#include "game/round/ObjectTemplates.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Varnel {

class FadingSquareController;

// Pools of the round's small visual effects: coin particles and the landing squares.
class EffectManager : public engine::Component {
public:
    // Claimed in OnCreate and released in OnDestroy, so callers must expect null outside that
    // span.
    static engine::Ref<EffectManager> Instance;

    Template<engine::ParticleSystem> coinShowEffectPrefab;
    Template<engine::ParticleSystem> coinCollectEffectPrefab;
    // One template per size is enough, as the first match is used; a requested size without one
    // makes GetFadingSquareControl throw.
    std::vector<FadingSquareTemplate> fadingSquareControllers;

    // An inactive landing square of that size.
    FadingSquareController& GetFadingSquareControl(Varnel::FadingSquareSizeType size);
    void CreateCoinCollectEffect(const glm::vec3& pos);
    void CreateCoinShowEffect(const glm::vec3& pos);

    const std::vector<engine::Ref<engine::ParticleSystem>>& CoinCollectParticles() const { return listCoinCollectParticle; }
    const std::vector<engine::Ref<FadingSquareController>>& FadingSquares() const { return listFadingSquareControl; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlayParticle(std::vector<engine::Ref<engine::ParticleSystem>>& pool,
                      const Template<engine::ParticleSystem>& prefab, const glm::vec3& pos);
    // Static and given its reference by value, so the suspended routine depends on neither the
    // manager nor the caller's variables.
    static engine::Routine CRPlaying(engine::Ref<engine::ParticleSystem> effect);

    // The pools hold busy and idle objects alike; nothing here removes an entry.
    std::vector<engine::Ref<engine::ParticleSystem>> listCoinShowParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> listCoinCollectParticle;
    std::vector<engine::Ref<FadingSquareController>> listFadingSquareControl;
};

}  // namespace Varnel
