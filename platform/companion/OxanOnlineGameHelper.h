#pragma once
#include <functional>
#include <string>
#include <vector>

namespace companion {

// One call the game made into the companion SDK: the SDK's method name and its arguments
// as they would be boxed, in order.
struct CompanionCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const CompanionCall&) const = default;
};

// The bridge to the companion SDK. This build has no Android SDK, so the bridge stands
// alone: it records every call in order and reports no token, VPN or cheat. Callbacks
// handed to it are kept but never called. Main thread only.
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

private:
    OxanOnlineGameHelper() = default;
    void Record(std::string method, std::vector<std::string> args = {});

    std::vector<CompanionCall> calls_;
    std::function<void()> networkCallback_;
    std::function<void(std::string)> installReferrerCallback_;
    std::function<void(std::string)> pictureResult_;
    std::function<void()> pictureCancel_;
    LoginSuccess loginSuccess_;
    LoginFail loginFail_;
};

}  // namespace companion
