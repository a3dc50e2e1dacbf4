#include "game/services/ShareManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScreenCapture.h"

#include <filesystem>

namespace Varnel {

std::string ShareManager::ScreenshotFilePath() const {
    return (std::filesystem::path(engine::Platform::Current().TemporaryCachePath()) / "Screenshot.png").string();
}

void ShareManager::NativeShare() { engine::LogLine("share: sharing is not available yet; nothing shared"); }

void ShareManager::CreateScreenshot() { StartRoutine(CRCreateScreenshot()); }

engine::Routine ShareManager::CRCreateScreenshot() {
    co_await engine::FrameDrawn{};
    if (!engine::Engine::Get().FrameWasDrawn()) {
        engine::LogLine("screenshot skipped: no frame has been drawn");
        co_return;
    }
    engine::SaveLastFrame(ScreenshotFilePath());
}

}  // namespace Varnel
