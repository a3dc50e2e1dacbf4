#include "game/round/PoolManager.h"

#include "engine/core/GameObject.h"
#include "game/round/CenterPillarController.h"
#include "game/round/ItemController.h"
#include "game/round/PillarController.h"
#include "game/round/RoadPathController.h"
#include "game/round/TrailController.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Varnel {

engine::Ref<PoolManager> PoolManager::Instance;

namespace {
bool Idle(const engine::Component& c) { return !c.gameObject().ActiveInHierarchy(); }

// A fresh copy of a template, switched off and unrotated at the origin.
template <class T>
T& MakeCopy(const std::function<T&()>& create) {
    T& copy = create();
    copy.gameObject().SetActive(false);
    copy.transform().SetPosition(glm::vec3(0.0f));
    copy.transform().SetRotation(glm::quat(1, 0, 0, 0));
    return copy;
}

template <class T>
T& IdleOrNew(std::vector<engine::Ref<T>>& list, const std::function<T&()>& create) {
    for (const auto& ref : list)
        if (T* item = ref.Get(); item && Idle(*item)) return *item;
    T& copy = MakeCopy(create);
    list.emplace_back(copy);
    return copy;
}
}  // namespace

void PoolManager::OnCreate() {
    if (Instance && Instance.Get() != this) engine::GameObject::Destroy(&Instance->gameObject());
    Instance = this;
}

void PoolManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

RoadPathController& PoolManager::GetForwardRoadPathControl() {
    return IdleOrNew(listForwardRoadPathControl, forwardRoadPathPrefab.create);
}

RoadPathController& PoolManager::GetRightRoadPathControl() {
    return IdleOrNew(listRightRoadPathControl, rightRoadPathPrefab.create);
}

ItemController& PoolManager::GetCoinControl() { return IdleOrNew(listCoinControl, coinControlPrefab.create); }

TrailController& PoolManager::GetCarTrailRenderer() { return IdleOrNew(listTrailControl, carTrailPrefab.create); }

const PillarTypeData* PoolManager::FindTypeData(Varnel::PillarSurfaceType surface) const {
    for (const PillarTypeData& data : pillarTypeDatas)
        if (data.pillarSurfaceType == surface) return &data;
    return nullptr;
}

PillarController& PoolManager::GetPillarControl(Varnel::PillarSurfaceType surface, Varnel::PillarSizeType size) {
    for (const auto& ref : listPillarControl)
        if (PillarController* p = ref.Get(); p && Idle(*p) && p->pillarSurfaceType == surface && p->pillarSizeType == size)
            return *p;
    const PillarTypeData* data = FindTypeData(surface);
    const PillarTemplate* found = nullptr;
    if (data)
        for (const PillarTemplate& t : data->pillarControls)
            if (t.pillarSizeType == size) { found = &t; break; }
    if (!found) throw std::logic_error(fmt::format("no pillar template for surface {} and size {}", Name(surface), Name(size)));
    PillarController& copy = MakeCopy(found->create);
    listPillarControl.emplace_back(copy);
    return copy;
}

PillarController* PoolManager::GetFinishedPillarControl(Varnel::PillarSurfaceType surface) {
    const PillarTypeData* data = FindTypeData(surface);
    if (!data || !data->finishedPillarControl.create) return nullptr;
    return &MakeCopy(data->finishedPillarControl.create);
}

CenterPillarController& PoolManager::GetCenterPillarControl(Varnel::CenterPillarSizeType size) {
    for (const auto& ref : listCenterPillarControl)
        if (CenterPillarController* c = ref.Get(); c && Idle(*c) && c->centerPillarSizeType == size) return *c;
    for (const CenterPillarTemplate& t : centerPillarControllers) {
        if (t.centerPillarSizeType != size) continue;
        CenterPillarController& copy = MakeCopy(t.create);
        listCenterPillarControl.emplace_back(copy);
        return copy;
    }
    throw std::logic_error(fmt::format("no centre square template of size {}", int(size)));
}

Varnel::PillarSurfaceType PoolManager::GetPillarSurfaceType(int pillarTypeDataIndex) const {
    return pillarTypeDatas.at(size_t(pillarTypeDataIndex)).pillarSurfaceType;
}

}  // namespace Varnel
