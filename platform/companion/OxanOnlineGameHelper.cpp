#include "platform/companion/OxanOnlineGameHelper.h"

namespace companion {
namespace {
std::string Boxed(bool value) { return value ? "true" : "false"; }
}  // namespace

OxanOnlineGameHelper& OxanOnlineGameHelper::Instance() {
    static OxanOnlineGameHelper instance;
    return instance;
}

void OxanOnlineGameHelper::Record(std::string method, std::vector<std::string> args) {
    calls_.push_back({std::move(method), std::move(args)});
}

void OxanOnlineGameHelper::Init(bool isDebug, int appType) { Record("init", {Boxed(isDebug), std::to_string(appType)}); }
void OxanOnlineGameHelper::Init(bool isDebug) { Record("init", {Boxed(isDebug)}); }
void OxanOnlineGameHelper::InitStatistics(const std::string& key) { Record("initStatistics", {key}); }
void OxanOnlineGameHelper::UpdateLevel(int level) { Record("updateLevel", {std::to_string(level)}); }
void OxanOnlineGameHelper::UpdateLuckWheel() { Record("updateLuckWheel"); }
void OxanOnlineGameHelper::WatchAdVideo() { Record("watchAdVideo"); }
void OxanOnlineGameHelper::setStatisticsToken(const std::string& token) { Record("setToken", {token}); }

bool OxanOnlineGameHelper::GetHasToken() {
    Record("getHasToken");
    return false;
}

std::string OxanOnlineGameHelper::GetToken() {
    Record("getToken");
    return {};
}

bool OxanOnlineGameHelper::GetIsOpenVpn() {
    Record("isOpenVpn");
    return false;
}

int OxanOnlineGameHelper::GetCheatDetectorStatus(const std::string& packagename) {
    Record("getCheatDetectorStatus", {packagename});
    return 0;
}

void OxanOnlineGameHelper::RegisterNetworkCallback(std::function<void()> callback) {
    networkCallback_ = std::move(callback);
    Record("registerNetworkCallback");
}

void OxanOnlineGameHelper::InitInstallReferrer(std::function<void(std::string)> callback) {
    installReferrerCallback_ = std::move(callback);
    Record("setCallback");
    Record("start");
}

void OxanOnlineGameHelper::OpenPictureSelector(std::function<void(std::string)> resultAction,
                                               std::function<void()> cancelAction) {
    pictureResult_ = std::move(resultAction);
    pictureCancel_ = std::move(cancelAction);
    Record("setCallback");
    Record("openGallery");
}

void OxanOnlineGameHelper::GoogleLogin(const std::string& token, LoginSuccess loginSuccess, LoginFail loginFail) {
    loginSuccess_ = std::move(loginSuccess);
    loginFail_ = std::move(loginFail);
    Record("loginGoogle", {token});
}

void OxanOnlineGameHelper::FackbookLogin(const std::string& appId, const std::string& clientToken,
                                         LoginSuccess loginSuccess, LoginFail loginFail) {
    loginSuccess_ = std::move(loginSuccess);
    loginFail_ = std::move(loginFail);
    Record("loginFacebook", {appId, clientToken});
}

}  // namespace companion
