#pragma once
#include "game/round/GameEnums.h"
#include "game/round/PillarTypeData.h"

#include <memory>
#include <vector>

namespace content::round { class ModelBuilder; }

namespace Varnel {

class PoolManager;
class EffectManager;
class PlayerController;
class ObjectResetter;
class CameraRootController;

// The round's templates: the object trees of the look table with their controllers attached.
// Everything is built inactive; the scene activates what it places.
class TemplateFactory {
public:
    explicit TemplateFactory(std::shared_ptr<const content::round::ModelBuilder> models);
    // The templates of the look table shipped with the game; throws std::runtime_error with the
    // loader's message when that table is broken.
    static TemplateFactory BuiltIn();

    // Pillar and finish-pillar templates of all six styles in all five sizes.
    std::vector<PillarTypeData> PillarTypeDatas() const;
    // Roads, coin, trail, pillars and centre squares (coloured for the round's surface style).
    void FillPool(PoolManager& pool, Varnel::PillarSurfaceType surface) const;
    // Coin bursts and landing squares.
    void FillEffects(EffectManager& effects) const;

    // The character in the default car with its trails and first-run guide.
    PlayerController& CreatePlayer() const;
    // The clean-up volume, at its offset from a character standing at the origin.
    ObjectResetter& CreateCleanUpVolume() const;
    CameraRootController& CreateCameraRig() const;

    const content::round::ModelBuilder& Models() const { return *models_; }

private:
    std::shared_ptr<const content::round::ModelBuilder> models_;
};

}  // namespace Varnel
