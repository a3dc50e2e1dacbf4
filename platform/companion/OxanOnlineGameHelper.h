#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace companion {

// One call the game made into the companion SDK: the SDK's method name, its arguments as they
// would be boxed, in order, and the Java class of the object that received it.
struct CompanionCall {
    std::string method;
    std::vector<std::string> args;
    std::string target = "Pallix";
    bool operator==(const CompanionCall&) const = default;
};

// The bridge to the companion SDK. This build has no Android SDK, so the bridge stands alone
// and answers as the SDK would from the game's side: it records every call with its target
// object, holds the statistics token it was given, and reports no VPN or cheat. Callbacks
// handed to it are kept but never called. One per engine (the run); main thread only.
class OxanOnlineGameHelper {
public:
    using LoginSuccess = std::function<void(int type, std::string accessId, std::string avatarUrl, std::string userName)>;
    using LoginFail = std::function<void(int type)>;

    static OxanOnlineGameHelper& Instance();

    void Init(bool isDebug, int appType);
    void Init(bool isDebug);
    void InitStatistics(const std::string& key);
    void UpdateLevel(int level);
    void UpdateLuckWheel();
    void WatchAdVideo();
    void setStatisticsToken(const std::string& token);
    bool GetHasToken();
    std::string GetToken();
    bool GetIsOpenVpn();
    int GetCheatDetectorStatus(const std::string& packagename);
    void RegisterNetworkCallback(std::function<void()> callback);
    void InitInstallReferrer(std::function<void(std::string json)> callback);
    void OpenPictureSelector(std::function<void(std::string path)> resultAction, std::function<void()> cancelAction);
    void GoogleLogin(const std::string& token, LoginSuccess loginSuccess, LoginFail loginFail);
    void FackbookLogin(const std::string& appId, const std::string& clientToken, LoginSuccess loginSuccess,
                       LoginFail loginFail);

    const std::vector<CompanionCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The Java objects made so far, by class, in the order they were made.
    const std::vector<std::string>& Created() const { return created_; }

private:
    OxanOnlineGameHelper() = default;
    // The cached Java object of a field, made on first use; calls record it as their target.
    const std::string& Object(std::optional<std::string>& field, const char* javaClass);
    void Record(const std::string& target, std::string method, std::vector<std::string> args = {});
    void RecordMain(std::string method, std::vector<std::string> args = {});

    std::optional<std::string> _pallixMain, _installReferrer, _pictureSelector, _loginManager;
    std::vector<std::string> created_;
    std::vector<CompanionCall> calls_;
    std::string token_;  // empty: none held
    std::function<void()> networkCallback_;
    std::function<void(std::string)> installReferrerCallback_;
    std::function<void(std::string)> pictureResult_;
    std::function<void()> pictureCancel_;
    LoginSuccess loginSuccess_;
    LoginFail loginFail_;
};

}  // namespace companion
