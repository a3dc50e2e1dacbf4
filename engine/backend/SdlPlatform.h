#pragma once
#include "engine/platform/Platform.h"

namespace engine {

// The desktop's services through SDL: the system browser and file viewer (SDL_OpenURL, no
// shell in between) and the clipboard. Needs SDL's video started.
class SdlPlatform : public Platform {
public:
    bool OpenFile(const std::string& path) override;
    bool SetClipboardText(const std::string& text) override;

protected:
    bool OpenWebPage(const std::string& url) override;
};

// A local path as a file:// address, with every byte that is not plainly safe percent-encoded.
std::string FileUrl(const std::string& path);

}  // namespace engine
