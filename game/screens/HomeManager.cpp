/*
 * Prepares the home scene when it starts: it sets the frame rate, reports the loaded scene to the
 * view manager, then dresses two preview renderers. The looks come from the selected skin's
 * controller and from a pillar template, and are assigned as shared meshes and materials. A
 * preview that lacks something it needs returns early or finds no match, and the scene's own look
 * then stays.
 */
#include "game/screens/HomeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/round/IngameManager.h"
#include "game/round/PillarController.h"
#include "game/screens/ViewManager.h"
#include "game/services/PrefsKey.h"
#include "game/services/ServicesManager.h"

namespace Varnel {
namespace {

void PreviewSkin(HomeManager& home) {
    const CharacterContainer* skins = ServicesManager::Instance ? ServicesManager::Instance->CharacterContainer() : nullptr;
    if (!skins || !home.characterMeshFilter || !home.characterMeshRender) return;
    const auto& list = skins->characterInforControllers;
    const int index = skins->SelectedCharacterIndex();
    // The skin screen stores only indices of existing skins; an index a build removed keeps the scene's look.
    if (index < 0 || index >= int(list.size()) || !list[size_t(index)]) return;
    const CharacterInforController& skin = *list[size_t(index)];
    // The preview has one mesh filter, so only the skin's first mesh is copied, while the
    // materials come from the whole skin.
    if (!skin.meshFilters.empty() && skin.meshFilters[0]) home.characterMeshFilter->sharedMesh = skin.meshFilters[0]->sharedMesh;
    home.characterMeshRender->sharedMaterials = skin.GetAllMeshMaterials();
}

void PreviewPillar(HomeManager& home) {
    if (!home.mediumPillarMeshFilter || !home.mediumPillarMeshRender) return;
    for (const PillarTypeData& data : home.pillarTypeDatas) {
        // Only entries of the surface type that IngameManager reports are looked at; with no match
        // the preview keeps its look.
        if (data.PillarSurfaceType() != IngameManager::PillarSurfaceType()) continue;
        for (const PillarTemplate& pillar : data.PillarControls()) {
            if (pillar.PillarSizeType() != PillarSizeType::MEDIUM || !pillar.create) continue;
            // The template is a factory: read the look off a copy, then let the copy go.
            engine::GameObject& copy = pillar.create().gameObject();
            if (auto* filter = copy.GetComponentInChildren<engine::MeshFilter>(true))
                home.mediumPillarMeshFilter->sharedMesh = filter->sharedMesh;
            if (auto* renderer = copy.GetComponentInChildren<engine::MeshRenderer>(true))
                home.mediumPillarMeshRender->sharedMaterials = {renderer->SharedMaterial()};
            engine::GameObject::Destroy(&copy);
            // The first usable medium template is enough for this entry; without the break each
            // further one would build and destroy another copy.
            break;
        }
    }
}

}  // namespace

void HomeManager::OnStart() {
    engine::Engine& engine = engine::Engine::Get();
    engine.SetTargetFrameRate(60);
    if (ViewManager::Instance) ViewManager::Instance->OnLoadingSceneDone(engine.ActiveSceneName());
    PreviewSkin(*this);
    PreviewPillar(*this);
    if (!engine::PlayerPrefs::GetString(PrefsKey::SAVED_USER_NAME_PPK).empty())
        engine::Log("leaderboard: the score upload comes with the online leaderboard; nothing sent");
}

}  // namespace Varnel
