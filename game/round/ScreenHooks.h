#pragma once
#include "engine/render/Color.h"

#include <functional>
#include <string>

namespace Varnel {

// What the round asks of the screens above it, installed by the view manager while it lives
// (the round cannot include the screens); an absent hook is skipped.
struct ScreenHooks {
    static inline std::function<engine::Color32()> getColor;                             // ViewManager::GetColor
    static inline std::function<std::string()> bgSprite;                                 // ViewManager::bgSprite's picture name
    static inline std::function<void(const std::string& sceneName)> onLoadingSceneDone;  // ViewManager::OnLoadingSceneDone
    static inline std::function<void(float progress, float fillingTime)> updateLevelProgress;  // PlayingViewController::UpdateLevelProgress
};

}  // namespace Varnel
