/*
 * Passes desktop requests to SDL and turns its error codes into a log line and false. A file takes
 * the same route as a web page once FileUrl has made its path absolute and encoded it.
 */
#include "engine/backend/SdlPlatform.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>

namespace engine {

std::string FileUrl(const std::string& path) {
    const std::string absolute = std::filesystem::absolute(path).string();
    std::string url = "file://";
    // The unsigned type matters: a negative char would be invalid for isalnum and would index hex
    // out of range. A space, byte 0x20, becomes %20, while slashes stay as separators.
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += char(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

bool SdlPlatform::OpenWebPage(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log("cannot open {}: {}", url, SDL_GetError());
    return false;
}

bool SdlPlatform::OpenFile(const std::string& path) {
    if (HasControlCharacters(path) || !std::filesystem::exists(path)) {
        Log("cannot open the file '{}'", path);
        return false;
    }
    return OpenWebPage(FileUrl(path));
}

bool SdlPlatform::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log("cannot set the clipboard: {}", SDL_GetError());
    return false;
}

}  // namespace engine
