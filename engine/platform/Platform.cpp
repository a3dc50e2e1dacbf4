/*
 * Checks addresses before they reach a browser or an HTTP request, and supplies a platform that
 * records requests in lists. OpenURL does the checking once for every backend and passes only
 * accepted addresses to the virtual OpenWebPage.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Only text is lowered, so prefix must be given in lower case. The cast is needed because tolower
// is undefined for negative values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == std::tolower(static_cast<unsigned char>(t)); });
}

}  // namespace

Platform& Engine::platform() {
    return services_.Get<Platform>([] { return std::make_shared<RecordingPlatform>(); });
}

bool IsWebUrl(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return !HasControlCharacters(url);
}

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // With a signed char, bytes from 0x80 up would be negative and count as control
        // characters; as unsigned they pass, and so does UTF-8 text.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

bool Platform::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log("refused to open an address that is not a plain http or https one");
        return false;
    }
    return OpenWebPage(url);
}

std::string Platform::TemporaryCachePath() { return DefaultCachePath(); }

bool RecordingPlatform::OpenWebPage(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

bool RecordingPlatform::OpenFile(const std::string& path) {
    openedFiles.push_back(path);
    return true;
}

bool RecordingPlatform::SetClipboardText(const std::string& text) {
    clipboard.push_back(text);
    return true;
}

std::string RecordingPlatform::TemporaryCachePath() {
    // An empty cachePath_ means that none was given, and the shared default folder is used.
    if (cachePath_.empty()) return Platform::TemporaryCachePath();
    MakePrivateDirectory(cachePath_);
    return cachePath_;
}

}  // namespace engine
