#pragma once
#include "engine/core/Component.h"

namespace Varnel {

// The finish pillar's own rise; the round raises finish pillars through PillarController.
class FinishedPillarController : public engine::Component {
public:
    void MoveUp();
};

}  // namespace Varnel
