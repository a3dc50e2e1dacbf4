/*
 * Serves each request from a list of earlier copies and creates a new one only when no idle copy
 * fits. Roads, coins and trails take any idle copy of their list, while pillars and centre squares
 * must also match in style or size. Finish pillars bypass the lists. Since being inactive is the
 * only mark of an idle copy, a caller has to activate what it gets before asking again, or it
 * receives the same object twice.
 */
#include "game/round/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "game/round/CenterPillarController.h"
#include "game/round/ItemController.h"
#include "game/round/PillarController.h"
#include "game/round/PoolLists.h"
#include "game/round/RoadPathController.h"
#include "game/round/TrailController.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Varnel {

engine::Ref<PoolManager> PoolManager::Instance;

namespace {
template <class T>
T& IdleOrNew(std::vector<engine::Ref<T>>& list, const std::function<T&()>& create) {
    // A reused copy keeps the position and rotation of its last use; only new copies start at the
    // origin.
    if (T* idle = FindIdle(list)) return *idle;
    return AddCopy(list, create);
}
}  // namespace

void PoolManager::OnCreate() { ClaimInstance(Instance, *this); }
void PoolManager::OnDestroy() { ReleaseInstance(Instance, *this); }

RoadPathController& PoolManager::GetForwardRoadPathControl() {
    return IdleOrNew(listForwardRoadPathControl, forwardRoadPathPrefab.create);
}

RoadPathController& PoolManager::GetRightRoadPathControl() {
    return IdleOrNew(listRightRoadPathControl, rightRoadPathPrefab.create);
}

ItemController& PoolManager::GetCoinControl() { return IdleOrNew(listCoinControl, coinControlPrefab.create); }

TrailController& PoolManager::GetCarTrailRenderer() { return IdleOrNew(listTrailControl, carTrailPrefab.create); }

PillarController& PoolManager::GetPillarControl(Varnel::PillarSurfaceType surface, Varnel::PillarSizeType size) {
    // The match reads the copy's own surface and size, so a template must create pillars that
    // carry the values it is listed under; otherwise they would never be found again.
    if (PillarController* idle = FindIdle(listPillarControl, [&](const PillarController& p) {
            return p.pillarSurfaceType == surface && p.pillarSizeType == size;
        }))
        return *idle;
    const PillarTypeData* data = FindPillarTypeData(pillarTypeDatas, surface);
    const PillarTemplate* found = nullptr;
    if (data)
        for (const PillarTemplate& t : data->pillarControls)
            if (t.pillarSizeType == size) { found = &t; break; }
    if (!found) throw std::logic_error(fmt::format("no pillar template for surface {} and size {}", Name(surface), Name(size)));
    return AddCopy(listPillarControl, found->create);
}

PillarController* PoolManager::GetFinishedPillarControl(Varnel::PillarSurfaceType surface) {
    const PillarTypeData* data = FindPillarTypeData(pillarTypeDatas, surface);
    if (!data || !data->finishedPillarControl.create) return nullptr;
    // MakeCopy instead of AddCopy keeps the finish pillar out of listPillarControl, where
    // GetPillarControl could later hand it out as an ordinary one.
    return &MakeCopy(data->finishedPillarControl.create);
}

CenterPillarController& PoolManager::GetCenterPillarControl(Varnel::CenterPillarSizeType size) {
    if (CenterPillarController* idle =
            FindIdle(listCenterPillarControl, [size](const CenterPillarController& c) { return c.centerPillarSizeType == size; }))
        return *idle;
    for (const CenterPillarTemplate& t : centerPillarControllers)
        if (t.centerPillarSizeType == size) return AddCopy(listCenterPillarControl, t.create);
    throw std::logic_error(fmt::format("no centre square template of size {}", int(size)));
}

Varnel::PillarSurfaceType PoolManager::GetPillarSurfaceType(int pillarTypeDataIndex) const {
    // A negative index turns into a huge size_t, so at() throws std::out_of_range for it as it
    // does for one past the end.
    return pillarTypeDatas.at(size_t(pillarTypeDataIndex)).pillarSurfaceType;
}

}  // namespace Varnel
