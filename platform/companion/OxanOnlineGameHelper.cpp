/*
 * Turns calls meant for the companion SDK into records and answers queries from local state. Calls
 * to the main object go through RecordMain, the others straight to Record, and Object supplies the
 * cached target name for both. ClearCalls empties only the call list: created targets, the held
 * token and the stored callbacks remain.
 */
#include "platform/companion/OxanOnlineGameHelper.h"

#include "engine/core/Engine.h"

#include <memory>

namespace companion {
namespace {
// Gives the lowercase words Java uses for booleans, not 1 or 0.
std::string Boxed(bool value) { return value ? "true" : "false"; }
}  // namespace

OxanOnlineGameHelper& OxanOnlineGameHelper::Instance() {
    // The constructor is private, so std::make_shared could not reach it; the lambda can, being
    // inside a member function.
    return engine::Engine::Get().services().Get<OxanOnlineGameHelper>(
        [] { return std::shared_ptr<OxanOnlineGameHelper>(new OxanOnlineGameHelper); });
}

const std::string& OxanOnlineGameHelper::Object(std::optional<std::string>& field, const char* javaClass) {
    // An empty field means the object was not made yet, so its class enters created_ once, however
    // many calls follow.
    if (!field) {
        field = javaClass;
        created_.push_back(javaClass);
    }
    return *field;
}

void OxanOnlineGameHelper::Record(const std::string& target, std::string method, std::vector<std::string> args) {
    calls_.push_back({std::move(method), std::move(args), target});
}

void OxanOnlineGameHelper::RecordMain(std::string method, std::vector<std::string> args) {
    Record(Object(_pallixMain, "Pallix"), std::move(method), std::move(args));
}

void OxanOnlineGameHelper::Init(bool isDebug, int appType) { RecordMain("init", {Boxed(isDebug), std::to_string(appType)}); }
void OxanOnlineGameHelper::Init(bool isDebug) { RecordMain("init", {Boxed(isDebug)}); }
void OxanOnlineGameHelper::InitStatistics(const std::string& key) { RecordMain("initStatistics", {key}); }
void OxanOnlineGameHelper::UpdateLevel(int level) { RecordMain("updateLevel", {std::to_string(level)}); }
void OxanOnlineGameHelper::UpdateLuckWheel() { RecordMain("updateLuckWheel"); }
void OxanOnlineGameHelper::WatchAdVideo() { RecordMain("watchAdVideo"); }

// The latest token replaces the earlier one; setting an empty text leaves none held.
void OxanOnlineGameHelper::setStatisticsToken(const std::string& token) {
    RecordMain("setToken", {token});
    token_ = token;
}

bool OxanOnlineGameHelper::GetHasToken() {
    // Queries are recorded too, so merely asking for the token adds an entry to Calls().
    RecordMain("getHasToken");
    return !token_.empty();  // a link's empty "token=" gives the SDK nothing to hold
}

std::string OxanOnlineGameHelper::GetToken() {
    RecordMain("getToken");
    return token_;
}

bool OxanOnlineGameHelper::GetIsOpenVpn() {
    RecordMain("isOpenVpn");
    return false;
}

int OxanOnlineGameHelper::GetCheatDetectorStatus(const std::string& packagename) {
    RecordMain("getCheatDetectorStatus", {packagename});
    return 0;
}

void OxanOnlineGameHelper::RegisterNetworkCallback(std::function<void()> callback) {
    networkCallback_ = std::move(callback);
    RecordMain("registerNetworkCallback");
}

void OxanOnlineGameHelper::InitInstallReferrer(std::function<void(std::string)> callback) {
    installReferrerCallback_ = std::move(callback);
    // Must run before Object fills the field, or getInstance would never be recorded. A first call
    // records getInstance, setCallback and start; a repeat records only the last two.
    if (!_installReferrer) Record("InstallReferrerManager", "getInstance");  // static: the stored object comes from it
    const std::string& referrer = Object(_installReferrer, "InstallReferrerManager");
    Record(referrer, "setCallback");
    Record(referrer, "start");
}

void OxanOnlineGameHelper::OpenPictureSelector(std::function<void(std::string)> resultAction,
                                               std::function<void()> cancelAction) {
    pictureResult_ = std::move(resultAction);
    pictureCancel_ = std::move(cancelAction);
    const std::string& selector = Object(_pictureSelector, "PictureSelectorHelper");
    Record(selector, "setCallback");
    Record(selector, "openGallery");
}

void OxanOnlineGameHelper::GoogleLogin(const std::string& token, LoginSuccess loginSuccess, LoginFail loginFail) {
    loginSuccess_ = std::move(loginSuccess);
    loginFail_ = std::move(loginFail);
    // Both login kinds share this cached helper and one pair of callbacks, so a later login of
    // either kind replaces the pair but adds nothing to Created().
    Record(Object(_loginManager, "OxanLoginHelper"), "loginGoogle", {token});
}

void OxanOnlineGameHelper::FackbookLogin(const std::string& appId, const std::string& clientToken,
                                         LoginSuccess loginSuccess, LoginFail loginFail) {
    loginSuccess_ = std::move(loginSuccess);
    loginFail_ = std::move(loginFail);
    Record(Object(_loginManager, "OxanLoginHelper"), "loginFacebook", {appId, clientToken});
}

}  // namespace companion
