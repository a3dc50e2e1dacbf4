/*
 * Receives app links and hands their type and token to the callback given at construction.
 * Construction subscribes to links arriving during the run, then reads the launch link; both kinds
 * pass through onDeepLinkActivated. The link source is shared by the whole process and can be
 * replaced.
 */
#include "platform/companion/ProcessDeepLinkMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLinks.h"

#include <algorithm>
#include <cctype>

namespace companion {
namespace {
AppLinkSource PlatformAppLinks() {
    return {[] { return engine::Engine::Get().appLinks().LaunchLink(); },
            [](std::function<void(const std::string&)> onLink) -> std::function<void()> {
                const size_t id = engine::Engine::Get().appLinks().OnLink([onLink](std::string url) { onLink(url); });
                return [id] { engine::Engine::Get().appLinks().RemoveHandler(id); };
            }};
}

AppLinkSource& Source() {
    static AppLinkSource source = PlatformAppLinks();
    return source;
}

std::string::size_type FindNoCase(const std::string& text, std::string_view pattern) {
    const auto it = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(), [](char a, char b) {
        // The casts are needed because std::tolower is undefined for negative char values, which
        // non-ASCII bytes can be.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it == text.end() ? std::string::npos : std::string::size_type(it - text.begin());
}
}  // namespace

ProcessDeepLinkMngr* ProcessDeepLinkMngr::Instance = nullptr;
bool ProcessDeepLinkMngr::isDeepLink = false;

ProcessDeepLinkMngr::ProcessDeepLinkMngr(ProcessCallback callback)
    : processCallback(std::move(callback)) {
    // Runs after processCallback is set, since a launch link can invoke it before the constructor
    // returns.
    Init();
}

ProcessDeepLinkMngr::~ProcessDeepLinkMngr() {
    // The subscribed handler captures this, so it must be removed before the object is gone.
    if (unsubscribe_) unsubscribe_();
    // A newer manager may have taken Instance over, and then it must stay.
    if (Instance == this) Instance = nullptr;
}

void ProcessDeepLinkMngr::Init() {
    isDeepLink = false;
    Instance = this;
    if (Source().subscribe) unsubscribe_ = Source().subscribe([this](const std::string& url) { onDeepLinkActivated(url); });
    const std::string launch = Source().launchLink ? Source().launchLink() : std::string();
    if (!launch.empty()) onDeepLinkActivated(launch);
    engine::Log("Zorvik AbsoluteURL: {}", WithoutToken(launch));
}

void ProcessDeepLinkMngr::onDeepLinkActivated(const std::string& url) {
    engine::Log("Zorvik 启动短链");
    deeplinkURL = url;
    // Set before the split, so a link that is then ignored still counts.
    isDeepLink = true;
    const auto link = Split(url);
    if (!link) {
        engine::Log("Zorvik deep link ignored: it needs scheme://type?token=T");
        return;
    }
    if (processCallback) processCallback(link->type, link->token);
}

std::optional<DeepLink> ProcessDeepLinkMngr::Split(const std::string& url) {
    const auto scheme = FindNoCase(url, "://");
    if (scheme == std::string::npos) return std::nullopt;
    const std::string rest = url.substr(scheme + 3);
    const auto token = FindNoCase(rest, "token=");
    if (token == std::string::npos) return std::nullopt;
    DeepLink link{rest.substr(0, token), rest.substr(token + 6)};
    std::erase(link.type, '?');
    return link;
}

std::string ProcessDeepLinkMngr::WithoutToken(const std::string& url) {
    // The whole query goes: a key may hide behind percent-escapes ("tok%65n=").
    const auto query = url.find('?');
    return url.substr(0, std::min({query == std::string::npos ? query : query + 1, url.find('%'),
                                   FindNoCase(url, "token=")}));
}

// Affects managers built afterwards; an existing one keeps its subscription to the earlier source.
void ProcessDeepLinkMngr::UseAppLinks(AppLinkSource source) { Source() = std::move(source); }

void ProcessDeepLinkMngr::UsePlatformAppLinks() { Source() = PlatformAppLinks(); }

}  // namespace companion
