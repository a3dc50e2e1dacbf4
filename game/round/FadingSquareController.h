#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/GameEnums.h"

namespace Varnel {

// The square that flashes over a pillar on landing; it returns itself to the effect pool.
class FadingSquareController : public engine::Component {
public:
    Varnel::FadingSquareSizeType fadingSquareSizeType = Varnel::FadingSquareSizeType::SMALL;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    Varnel::FadingSquareSizeType FadingSquareSizeType() const { return fadingSquareSizeType; }

    void ScaleAndFadeOut();

private:
    engine::Routine CRScalingAndFading();
};

}  // namespace Varnel
