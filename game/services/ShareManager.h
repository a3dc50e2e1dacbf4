#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Varnel {

// Keeps a screenshot of the last completed level for sharing.
class ShareManager : public engine::Component {
public:
    // Writes the last drawn frame to a PNG file; false when nothing could be captured.
    using Capture = std::function<bool(const std::string& path)>;
    Capture capture;
    std::string temporaryCachePath;

    std::string ScreenshotFilePath() const;
    // After the current frame has been drawn, writes it to ScreenshotFilePath.
    void CreateScreenshot();
    int ScreenshotsWritten() const { return written_; }

private:
    engine::Routine CRCreateScreenshot();
    int written_ = 0;
};

}  // namespace Varnel
