#pragma once
#include "game/round/ObjectTemplates.h"

#include <vector>

namespace Varnel {

// The pillar templates of one surface style: one per size, and the finish pillar.
struct PillarTypeData {
    Varnel::PillarSurfaceType pillarSurfaceType = Varnel::PillarSurfaceType::GRASS;
    PillarTemplate finishedPillarControl;
    std::vector<PillarTemplate> pillarControls;

    Varnel::PillarSurfaceType PillarSurfaceType() const { return pillarSurfaceType; }
    const PillarTemplate& FinishedPillarControl() const { return finishedPillarControl; }
    const std::vector<PillarTemplate>& PillarControls() const { return pillarControls; }
};

// The first entry of that style, or null.
const PillarTypeData* FindPillarTypeData(const std::vector<PillarTypeData>& datas, Varnel::PillarSurfaceType surface);

}  // namespace Varnel
