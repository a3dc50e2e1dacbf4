#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <filesystem>

namespace engine {
namespace {
std::shared_ptr<ShareSheet>& Installed() {
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}
}  // namespace

ShareSheet& ShareSheet::Current() {
    if (!Installed()) Installed() = std::make_shared<DesktopShareSheet>();
    return *Installed();
}

void ShareSheet::Install(std::shared_ptr<ShareSheet> sheet) { Installed() = std::move(sheet); }

void DesktopShareSheet::Share(const ShareRequest& request) {
    Platform& platform = Platform::Current();
    const std::string words = request.subject.empty() ? request.text : request.subject + "\n" + request.text;
    platform.SetClipboardText(words);
    std::error_code ec;
    if (request.picturePath.empty() || !std::filesystem::is_regular_file(request.picturePath, ec)) {
        Log("share: no picture at '{}', shared the text only", request.picturePath);
        return;
    }
    platform.OpenFile(request.picturePath);
}

}  // namespace engine
