#include "engine/platform/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

#include <cstdio>

namespace engine {

bool SaveLastFrame(const std::string& path) {
    const std::optional<Picture> frame = CaptureLastFrame();
    if (!frame) {
        Log("screen capture: no frame has been drawn");
        return false;
    }
    // Written beside the old file and then moved over it, so a failed write leaves the old one.
    const std::string partial = path + ".partial";
    if (!WritePng(partial, *frame) || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        Log("screen capture: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine
