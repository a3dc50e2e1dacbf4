#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/round/GameEnums.h"
#include "game/round/ObjectTemplates.h"
#include "game/round/PillarTypeData.h"

#include <vector>

namespace Varnel {

class RoadPathController;
class ItemController;
class TrailController;
class PillarController;
class CenterPillarController;

// Hands out the round's reusable objects. A copy is idle exactly when it is inactive in the
// hierarchy; whatever switches it off returns it. Every getter returns an inactive object. A
// size or style without a template is refused when the level table loads; asking for one anyway
// throws std::logic_error naming it.
class PoolManager : public engine::Component {
public:
    static engine::Ref<PoolManager> Instance;

    Template<RoadPathController> forwardRoadPathPrefab;
    Template<RoadPathController> rightRoadPathPrefab;
    Template<ItemController> coinControlPrefab;
    Template<TrailController> carTrailPrefab;
    std::vector<PillarTypeData> pillarTypeDatas;
    std::vector<CenterPillarTemplate> centerPillarControllers;

    RoadPathController& GetForwardRoadPathControl();
    RoadPathController& GetRightRoadPathControl();
    ItemController& GetCoinControl();
    TrailController& GetCarTrailRenderer();
    PillarController& GetPillarControl(Varnel::PillarSurfaceType surface, Varnel::PillarSizeType size);
    // A new finish pillar every call (never reused); nullptr when the style has no entry.
    PillarController* GetFinishedPillarControl(Varnel::PillarSurfaceType surface);
    CenterPillarController& GetCenterPillarControl(Varnel::CenterPillarSizeType size);
    Varnel::PillarSurfaceType GetPillarSurfaceType(int pillarTypeDataIndex) const;

    // Every copy made so far, per kind, in creation order.
    const std::vector<engine::Ref<RoadPathController>>& ForwardRoads() const { return listForwardRoadPathControl; }
    const std::vector<engine::Ref<RoadPathController>>& RightRoads() const { return listRightRoadPathControl; }
    const std::vector<engine::Ref<ItemController>>& Coins() const { return listCoinControl; }
    const std::vector<engine::Ref<PillarController>>& Pillars() const { return listPillarControl; }
    const std::vector<engine::Ref<CenterPillarController>>& CenterPillars() const { return listCenterPillarControl; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<RoadPathController>> listForwardRoadPathControl;
    std::vector<engine::Ref<RoadPathController>> listRightRoadPathControl;
    std::vector<engine::Ref<ItemController>> listCoinControl;
    std::vector<engine::Ref<TrailController>> listTrailControl;
    std::vector<engine::Ref<PillarController>> listPillarControl;
    std::vector<engine::Ref<CenterPillarController>> listCenterPillarControl;
};

}  // namespace Varnel
