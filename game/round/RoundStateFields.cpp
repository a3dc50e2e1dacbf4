/*
 * Publishes the running round as JSON for the engine's state line. RegisterRoundStateFields
 * installs one callback per field, and a callback looks its objects up through the singletons when
 * it is called, so no pointer is kept between reads. A default-constructed json is null and stands
 * for absent objects. The target field goes through CurrentTarget, which other code can call to
 * get the same limits without JSON.
 */
#include "game/round/RoundStateFields.h"

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/render/MeshRenderer.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/round/CenterPillarController.h"
#include "game/round/IngameManager.h"
#include "game/round/PillarController.h"
#include "game/round/PlayerController.h"
#include "game/round/RoadPathController.h"
#include "game/round/ServiceAccess.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"

#include <nlohmann/json.hpp>

namespace Varnel {

using nlohmann::json;

namespace {
// The name of the skin whose body mesh the character wears; null when it wears none of them.
json WornSkin(const PlayerController& player) {
    const ServicesManager* services = ServicesManager::Instance.Get();
    if (!services || !services->characterContainer || !player.meshFilter) return json();
    // The skin is found by comparing meshes, so the result follows what the car wears now and not
    // a stored selection. Null entries and skins without a mesh filter at index 0 are passed over,
    // and the first match wins when two skins share a mesh.
    for (const auto& skin : services->characterContainer->characterInforControllers)
        if (skin && skin->GetMeshFilter(0) && skin->GetMeshFilter(0)->sharedMesh == player.meshFilter->sharedMesh)
            return skin->characterName;
    return json();
}
}  // namespace

bool CurrentTarget(RoundTarget& out) {
    IngameManager* round = IngameManager::Instance.Get();
    if (!round) return false;
    const PillarController* pillar = round->GetNewestPillarControl();
    const CenterPillarController* centre = round->GetNewestCenterPillarControl();
    const RoadPathController* road = round->GetNewestRoadPathControl();
    // A missing road does not fail the call: the axis then falls back to forward, along z. The
    // result is written only after this check, so a false return leaves out as it was.
    if (!pillar || !centre) return false;
    const bool forward = !road || road->RoadPathType() == RoadPathType::FORWARD_ROAD_PATH;
    out.forward = forward;
    out.limits = RoadPathController::Target(*pillar, *centre, forward);
    return true;
}

void RegisterRoundStateFields(engine::Engine&) {
    engine::ScriptRunner::SetStateField("round", [] {
        const IngameManager* round = IngameManager::Instance.Get();
        if (!round) return json();
        return json{{"state", Name(round->IngameState())},
                    {"level", round->CurrentLevel()},
                    {"pillarsPassed", round->TotalPillarsPassed()},
                    {"totalPillars", round->TotalPillars()},
                    {"revived", round->IsRevived()}};
    });
    engine::ScriptRunner::SetStateField("player", [] {
        const PlayerController* player = PlayerController::Instance.Get();
        if (!player) return json();
        const glm::vec3 p = player->transform().Position();
        // The inner list of three numbers becomes a JSON array in the order x, y, z, while the
        // outer list of string-keyed pairs becomes an object.
        return json{{"state", Name(player->PlayerState())},
                    {"position", {p.x, p.y, p.z}},
                    {"guideOpen", player->IsOpenGuide()},
                    {"skin", WornSkin(*player)}};
    });
    engine::ScriptRunner::SetStateField("road", [] {
        const IngameManager* round = IngameManager::Instance.Get();
        // road is null without a round as well, so the one check below covers both cases.
        const RoadPathController* road = round ? round->GetNewestRoadPathControl() : nullptr;
        if (!road) return json();
        return json{{"start", road->Start()},
                    {"length", road->Length()},
                    {"touchEnabled", road->TouchEnabled()},
                    {"growingSpeed", road->GrowingSpeed()}};
    });
    engine::ScriptRunner::SetStateField("target", [] {
        RoundTarget target;
        if (!CurrentTarget(target)) return json();
        return json{{"axis", target.forward ? "z" : "x"},
                    {"back", target.limits.backCorner},
                    {"forward", target.limits.forwardCorner},
                    {"centreBack", target.limits.centreBack},
                    {"centreForward", target.limits.centreForward}};
    });
    engine::ScriptRunner::SetStateField("wallet", [] {
        const CoinManager* wallet = Wallet();
        if (!wallet) return json();
        return json{{"collected", wallet->CollectedCoins()}, {"total", wallet->TotalCoins()}};
    });
}

}  // namespace Varnel
