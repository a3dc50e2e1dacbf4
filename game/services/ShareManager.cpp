#include "game/services/ShareManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace Varnel {

std::string ShareManager::ScreenshotFilePath() const {
    return (std::filesystem::path(temporaryCachePath) / "Screenshot.png").string();
}

void ShareManager::CreateScreenshot() { StartRoutine(CRCreateScreenshot()); }

engine::Routine ShareManager::CRCreateScreenshot() {
    co_await engine::FrameDrawn{};
    if (!engine::Engine::Get().FrameWasDrawn() || !capture) {
        engine::Log("screenshot skipped: no frame has been drawn");
        co_return;
    }
    if (capture(ScreenshotFilePath()))
        ++written_;
    else
        engine::Log("screenshot skipped: the frame could not be captured");
}

}  // namespace Varnel
