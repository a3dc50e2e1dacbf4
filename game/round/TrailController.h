#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TrailRenderer.h"

namespace Varnel {

// A timed trail in the background's colour that switches itself off when it has faded.
class TrailController : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> trailRenderer;

    void OnSetup();
};

}  // namespace Varnel
