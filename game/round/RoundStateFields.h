#pragma once
#include "game/round/RoadPathController.h"

namespace engine { class Engine; }

namespace Varnel {

// Adds the round's fields to the headless `state` line: round, player, road, target, wallet.
// Each reads as null while its objects are absent.
void RegisterRoundStateFields(engine::Engine& engine);

// The newest road's target along the road's axis, as the landing decision measures it.
struct RoundTarget {
    bool forward = true;  // along z; otherwise along x
    RoadLanding limits;   // every field but the road's end
};
// False while the round has no target pillar and centre square.
bool CurrentTarget(RoundTarget& out);

}  // namespace Varnel
