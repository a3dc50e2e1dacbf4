/*
 * Writes the last drawn frame to one fixed path in the temporary cache. CreateScreenshot only
 * starts a routine, so the file is not there yet when it returns.
 */
#include "game/services/ShareManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Renderer.h"

#include <filesystem>

namespace Varnel {

std::string ShareManager::ScreenshotFilePath() const {
    return (std::filesystem::path(engine::Engine::Get().platform().TemporaryCachePath()) / "Screenshot.png").string();
}

void ShareManager::NativeShare() { engine::LogLine("share: sharing is not available yet; nothing shared"); }

void ShareManager::CreateScreenshot() { StartRoutine(CRCreateScreenshot()); }

engine::Routine ShareManager::CRCreateScreenshot() {
    co_await engine::FrameDrawn{};
    // The wait can end with nothing drawn, as in a headless run, leaving no frame to save.
    if (!engine::Renderer::FrameWasDrawn()) {
        engine::LogLine("screenshot skipped: no frame has been drawn");
        co_return;
    }
    engine::SaveLastFrame(ScreenshotFilePath());
}

}  // namespace Varnel
