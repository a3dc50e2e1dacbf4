/*
 * Stages the switch from the loading scene to the target scene. OnStart starts the background load
 * and has the view manager show the view of the active scene, and the routine then feeds the
 * progress to the loading view. Without a view manager the load still runs and only the display is
 * skipped.
 */
#include "game/screens/SceneLoader.h"

#include "engine/core/Engine.h"
#include "game/screens/LoadingViewController.h"
#include "game/screens/ViewManager.h"

namespace Varnel {
namespace {

LoadingViewController* LoadingView() {
    return ViewManager::Instance ? ViewManager::Instance->LoadingViewController() : nullptr;
}

void ShowProgress(float fill) {
    if (LoadingViewController* view = LoadingView()) view->SetLoadingPrg(fill);
}

}  // namespace

void SceneLoader::SetBackground(engine::PicturePtr picture) {
    if (LoadingViewController* view = LoadingView()) view->SetLoadingSprite(std::move(picture));
}

void SceneLoader::OnStart() {
    StartRoutine(CRLoading());
    if (ViewManager::Instance) ViewManager::Instance->OnLoadingSceneDone(engine::Engine::Get().ActiveSceneName());
}

engine::Routine SceneLoader::CRLoading() {
    load_ = engine::Engine::Get().LoadSceneAsync(targetScene);
    // Holds the target back until the waits after the loop, 0.8 + 1 + 0.5 = 2.3 s, are over.
    load_->allowSceneActivation = false;
    ShowProgress(load_->progress);
    co_await engine::Seconds{0.1};
    while (!(double(load_->progress) > 0.89)) {
        ShowProgress(load_->progress);
        co_await engine::Seconds{0.1};
    }
    co_await engine::Seconds{0.8};
    ShowProgress(0.95f);
    co_await engine::Seconds{1};
    ShowProgress(1);
    co_await engine::Seconds{0.5};
    load_->allowSceneActivation = true;
}

}  // namespace Varnel
