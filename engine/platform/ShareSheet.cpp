/*
 * Shares by hand: the words go to the clipboard first, so they are there even when the picture is
 * missing, and a picture that exists is then opened in the viewer.
 */
#include "engine/platform/ShareSheet.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <filesystem>

namespace engine {
ShareSheet& Engine::shareSheet() {
    return services_.Get<ShareSheet>([] { return std::make_shared<DesktopShareSheet>(); });
}

void DesktopShareSheet::Share(const ShareRequest& request) {
    Platform& platform = Engine::Get().platform();
    const std::string words = request.subject.empty() ? request.text : request.subject + "\n" + request.text;
    platform.SetClipboardText(words);
    std::error_code ec;
    // The error code overload reports a bad path as false instead of throwing.
    if (request.picturePath.empty() || !std::filesystem::is_regular_file(request.picturePath, ec)) {
        Log("share: no picture at '{}', shared the text only", request.picturePath);
        return;
    }
    platform.OpenFile(request.picturePath);
}

}  // namespace engine
