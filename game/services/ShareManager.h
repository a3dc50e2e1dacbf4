#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Varnel {

// Keeps a screenshot of the last completed level for sharing.
class ShareManager : public engine::Component {
public:
    // "Screenshot.png" in the platform's temporary cache folder.
    std::string ScreenshotFilePath() const;
    // After the current frame has been drawn, writes it to ScreenshotFilePath; skipped (logged)
    // when nothing is drawn, as headless.
    void CreateScreenshot();
    // Shares the last screenshot through the platform; logged only until sharing exists.
    void NativeShare();

private:
    engine::Routine CRCreateScreenshot();
};

}  // namespace Varnel
