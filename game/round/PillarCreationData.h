#pragma once
#include "game/round/GameEnums.h"

namespace Varnel {

// One pillar still to be generated in the current round.
class PillarCreationData {
public:
    Varnel::PillarDirection PillarDirection() const { return direction_; }
    float PillarDistance() const { return distance_; }
    void SetPillarDirection(Varnel::PillarDirection direction) { direction_ = direction; }
    void SetPillarDistance(float distance) { distance_ = distance; }

private:
    Varnel::PillarDirection direction_ = Varnel::PillarDirection::FORWARD;
    float distance_ = 0;
};

}  // namespace Varnel
