/*
 * Looks up a style by linear scan; the result points into the caller's vector and lasts no longer
 * than it.
 */
#include "game/round/PillarTypeData.h"

namespace Varnel {

const PillarTypeData* FindPillarTypeData(const std::vector<PillarTypeData>& datas, PillarSurfaceType surface) {
    for (const PillarTypeData& data : datas)
        if (data.pillarSurfaceType == surface) return &data;
    return nullptr;
}

}  // namespace Varnel
