#pragma once
#include "engine/core/Component.h"
#include "engine/render/Picture.h"

#include <memory>
#include <string>

namespace engine { struct AsyncLoad; }

namespace Varnel {

// The "Loading" scene: loads the target scene in the background, shows the progress on the
// loading view and lets the target replace it after a fixed staging.
class SceneLoader : public engine::Component {
public:
    static inline std::string targetScene;

    static void SetTargetScene(const std::string& sceneName) { targetScene = sceneName; }
    // The loading view's picture from now on (the picked environment's background).
    static void SetBackground(engine::PicturePtr picture);

    void OnStart() override;

private:
    engine::Routine CRLoading();
    std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace Varnel
