#pragma once
#include "engine/core/Component.h"

namespace game {

// Stands in for screens still to come: a tap declines a revive (the revive screen's close
// button) and, after the round has ended, plays the next round (the end-of-round screen).
class RoundStopgap : public engine::Component {
public:
    void OnUpdate() override;
};

}  // namespace game
