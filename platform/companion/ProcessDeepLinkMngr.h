#pragma once
#include <functional>
#include <optional>
#include <string>

namespace companion {

// Where app links come from: the link the app was launched with, and a subscription to
// links that open the running app (delivered on the main thread); subscribe returns what
// ends the subscription. Either may be empty.
struct AppLinkSource {
    std::function<std::string()> launchLink;
    std::function<std::function<void()>(std::function<void(const std::string& url)>)> subscribe;
};

// A link split into its task type and its statistics token.
struct DeepLink {
    std::string type;
    std::string token;
};

// Receives app links of the form scheme://type?token=T and hands (type, token) on.
// Links without "://" or without "token=" are logged and ignored.
class ProcessDeepLinkMngr {
public:
    using ProcessCallback = std::function<void(const std::string& type, const std::string& token)>;

    explicit ProcessDeepLinkMngr(ProcessCallback processCallback);
    ~ProcessDeepLinkMngr();
    ProcessDeepLinkMngr(const ProcessDeepLinkMngr&) = delete;
    ProcessDeepLinkMngr& operator=(const ProcessDeepLinkMngr&) = delete;

    static ProcessDeepLinkMngr* Instance;
    static bool isDeepLink;

    void Init();
    void onDeepLinkActivated(const std::string& url);

    // Both splits are case-insensitive; the type keeps its case, loses every "?".
    static std::optional<DeepLink> Split(const std::string& url);
    // The link without its query (nor anything from a token or a percent-escape on), for log lines.
    static std::string WithoutToken(const std::string& url);

    // Replaces the platform's app links (engine::AppLinks) as the source; for tests.
    static void UseAppLinks(AppLinkSource source);
    static void UsePlatformAppLinks();

    std::string deeplinkURL;
    // Kept for the SDK's side of the contract; the wheel opens through the ads front's task table.
    std::function<void()> openSpin;
    bool isSetOpenSpin = false;

private:
    ProcessCallback processCallback;
    std::function<void()> unsubscribe_;
};

}  // namespace companion
