#include "game/screens/ViewManager.h"

#include "ads/driver/AdsBootstrap.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "game/round/ScreenHooks.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/PlayingViewController.h"

namespace Varnel {

engine::Ref<ViewManager> ViewManager::Instance;

engine::Color32 ViewManager::GetColor() const {
    switch (bgIndx) {
        case 2: return {23, 155, 60, 255};
        case 3: return {185, 122, 192, 255};
        case 4: return {112, 173, 104, 255};
        case 5: return {231, 112, 114, 255};
        case 6: return {219, 135, 0, 255};
        default: return {82, 154, 231, 255};
    }
}

void ViewManager::OnLoadingSceneDone(const std::string& sceneName) { loadedScenes_.push_back(sceneName); }

void ViewManager::OnCreate() {
    if (!ClaimPersistentInstance(Instance, *this)) return;
    ScreenHooks::getColor = [this] { return GetColor(); };
    ScreenHooks::onLoadingSceneDone = [this](const std::string& sceneName) { OnLoadingSceneDone(sceneName); };
    ScreenHooks::updateLevelProgress = [this](float progress, float fillingTime) {
        Varnel::IngameViewController* ingame = IngameViewController();
        if (PlayingViewController* playing = ingame ? ingame->PlayingViewControl() : nullptr)
            playing->UpdateLevelProgress(progress, fillingTime);
    };
    ads::StartAdsFront();  // the ads start once per run, with the first view manager
}

void ViewManager::OnDestroy() {
    if (Instance.Get() != this) return;
    ScreenHooks::getColor = nullptr;
    ScreenHooks::onLoadingSceneDone = nullptr;
    ScreenHooks::updateLevelProgress = nullptr;
}

ViewManager& ViewManager::CreateObject() {
    auto& root = engine::GameObject::Create("ViewManager", nullptr, false);
    auto& view = root.AddComponent<ViewManager>();
    auto& ingame = engine::GameObject::Create("IngameView", &root.transform());
    view.ingameViewControl = ingame.AddComponent<Varnel::IngameViewController>();
    auto& playing = engine::GameObject::Create("PlayingView", &ingame.transform());
    view.ingameViewControl->playingViewControl = playing.AddComponent<PlayingViewController>();
    root.SetActive(true);
    return view;
}

}  // namespace Varnel
