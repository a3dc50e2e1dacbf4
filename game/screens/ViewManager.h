#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

#include <string>
#include <vector>

namespace Varnel {

class IngameViewController;

// The persistent screen layer. The first one stays for the whole run; a later copy destroys
// itself at once. For now it keeps the background colour and the scenes reported to it.
class ViewManager : public engine::Component {
public:
    static engine::Ref<ViewManager> Instance;

    int bgIndx = 1;
    engine::Ref<Varnel::IngameViewController> ingameViewControl;

    Varnel::IngameViewController* IngameViewController() const { return ingameViewControl.Get(); }
    // The background colour of the chosen background number (alpha always 255).
    engine::Color32 GetColor() const;
    void OnLoadingSceneDone(const std::string& sceneName);
    const std::vector<std::string>& LoadedScenes() const { return loadedScenes_; }

    // Builds the persistent screen object with the in-round view and its playing HUD.
    static ViewManager& CreateObject();

    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<std::string> loadedScenes_;
};

}  // namespace Varnel
