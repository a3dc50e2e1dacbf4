// App links split into task type and token; the logged form never carries a token.
#include "platform/companion/ProcessDeepLinkMngr.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// The cast keeps tolower defined for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    if (const auto link = companion::ProcessDeepLinkMngr::Split(url)) {
        if (link->type.find('?') != std::string::npos) std::abort();
        // The token has to be the link's unchanged tail.
        if (!url.ends_with(link->token)) std::abort();
    }
    const std::string logged = companion::ProcessDeepLinkMngr::WithoutToken(url);
    // Logging may only cut the link short, not rewrite it.
    if (!url.starts_with(logged)) std::abort();
    const auto query = logged.find('?');
    if (query != std::string::npos && query + 1 != logged.size()) std::abort();
    // A percent sign could hide an encoded "token=".
    if (logged.find('%') != std::string::npos || Lower(logged).find("token=") != std::string::npos) std::abort();
    return 0;
}
