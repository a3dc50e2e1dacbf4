/*
 * Decides when ads are requested and shown, and reads the settings that control it.
 * LoadAdManagerSettings turns JSON text into checked settings and ApplyAdManagerSettings copies
 * them into the manager and its AdmobController; this has to happen before OnStart, which builds
 * the countdowns from the rules and makes the first requests. From then on each game state change
 * counts down the matching rules and may start an interstitial. For rewarded videos,
 * IsRewardedVideoAdReady picks the source and ShowRewardedVideoAd acts on that pick.
 */
#include "game/services/AdManager.h"

#include "ads/adapters/AdmobController.h"
#include "engine/core/Engine.h"
#include "engine/core/Script.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <regex>
#include <stdexcept>
#include <utility>

namespace Varnel {

// The handle returned by Add is kept so that OnDisable removes exactly this handler; each enable
// is paired with one disable.
void AdManager::OnEnable() {
    if (gameStateChanged)
        stateHandler_ = gameStateChanged->Add([this](IngameState state) { GameManager_GameStateChanged(state); });
}

void AdManager::OnDisable() {
    if (gameStateChanged) gameStateChanged->Remove(stateHandler_);
}

void AdManager::OnStart() {
    // Entry i counts down rule i, so the two lists must keep the same order and length.
    for (const InterstitialAdConfig& rule : listShowInterstitialAdConfig)
        listShowAdCount.push_back(rule.GameStateCountForShowingAd);
    // The callback holds a bare this, so the manager must live as long as the controller can
    // report a closed video.
    admobController->rewardedVideoClosed = [this](bool isFinishedVideo) { OnRewardedVideoClosed(isFinishedVideo); };
    if (bannerAdType == BannerAdType::ADMOB)
        admobController->StartRoutine(admobController->CRLoadAndShowBanner(showingBannerAdDelay));
    // Sends one request for each ADMOB entry: two rules that both list ADMOB lead to two calls.
    for (const InterstitialAdConfig& rule : listShowInterstitialAdConfig)
        for (InterstitialAdType type : rule.ListInterstitialAdType)
            if (type == InterstitialAdType::ADMOB) admobController->RequestInterstitial();
    for (RewardedAdType type : listRewardedAdType)
        if (type == RewardedAdType::ADMOB) admobController->RequestRewardedVideo();
    // The headless state shows the rule countdowns, which nothing on screen reveals.
    stateFieldSet_ = true;
    engine::ScriptRunner::SetStateField("adManager", [this] {
        return nlohmann::json{{"listShowAdCount", listShowAdCount},
                              {"readyAdType", readyAdType == RewardedAdType::ADMOB ? "ADMOB" : "UNITY"}};
    });
}

void AdManager::OnDestroy() {
    // The flag is false if OnStart never ran, and the engine may already be gone when the manager
    // is destroyed at shutdown.
    if (stateFieldSet_ && engine::Engine::Exists()) engine::ScriptRunner::RemoveStateField("adManager");
}

void AdManager::OnUpdate() {
    // No rewarded path of this game closes a video here, so nothing is ever credited.
    if (isCalledback) {
        isCalledback = false;
        isRewarded = false;
    }
}

// Each rule counts its own state. With a count of 3 the entry goes 3, 2, 1, and the third matching
// change brings it to 0, resets it to 3 and tries to show an ad. The second size test covers
// changes that arrive after OnEnable but before OnStart has filled the countdowns.
void AdManager::GameManager_GameStateChanged(IngameState state) {
    for (size_t i = 0; i < listShowInterstitialAdConfig.size() && i < listShowAdCount.size(); ++i) {
        const InterstitialAdConfig& rule = listShowInterstitialAdConfig[i];
        if (rule.GameStateForShowingAd != state) continue;
        if (--listShowAdCount[i] > 0) continue;
        // Reset before the readiness test, so a turn without a ready ad is used up and the full
        // count starts again.
        listShowAdCount[i] = rule.GameStateCountForShowingAd;
        for (InterstitialAdType type : rule.ListInterstitialAdType) {
            if (type != InterstitialAdType::ADMOB || !admobController->IsInterstitialReady()) continue;
            admobController->StartRoutine(admobController->CRShowInterstitial(rule.ShowAdDelay));
            // One interstitial per rule and turn is enough; another rule for the same state still
            // gets its own try.
            break;
        }
    }
}

// Goes through the list in order, so earlier entries are preferred. The result is also stored in
// readyAdType; when the answer is false, that field keeps its previous value.
bool AdManager::IsRewardedVideoAdReady() {
    for (RewardedAdType type : listRewardedAdType) {
        if (type == RewardedAdType::UNITY) {
            readyAdType = RewardedAdType::UNITY;
            return true;
        }
        if (admobController && admobController->IsRewardedVideoReady()) {
            readyAdType = RewardedAdType::ADMOB;
            return true;
        }
    }
    return false;
}

// Relies on readyAdType from the latest IsRewardedVideoAdReady call, so ask that first. The
// routine runs on the controller and applies the configured delay.
void AdManager::ShowRewardedVideoAd() {
    if (readyAdType == RewardedAdType::ADMOB)
        admobController->StartRoutine(admobController->CRShowRewardedVideoAd(showingRewardedVideoAdDelay));
}

// Only notes the outcome; the next OnUpdate clears both flags.
void AdManager::OnRewardedVideoClosed(bool isFinishedVideo) {
    isCalledback = true;
    isRewarded = isFinishedVideo;
}

namespace {

using nlohmann::json;

// The round's state names as authored (the same names the round prints).
constexpr std::array<std::pair<std::string_view, IngameState>, 4> kStateNames{{{"Ingame_Playing", IngameState{0}},
                                                                              {"Ingame_Revive", IngameState{1}},
                                                                              {"Ingame_GameOver", IngameState{2}},
                                                                              {"Ingame_CompletedLevel", IngameState{3}}}};

// A refusal naming the entry and the field; the loader adds the file.
[[noreturn]] void Refuse(std::string_view entry, std::string_view field, std::string_view rule) {
    // The exception ends the whole load and is caught in LoadAdManagerSettings. A negative banner
    // delay reads, after the file name, "AdManager: showingBannerAdDelay: must be a number of
    // seconds, 0 or more".
    throw std::runtime_error(fmt::format("{}: {}: {}", entry, field, rule));
}

// Returns a reference into parent, which must therefore outlive the result.
const json& Object(const json& parent, std::string_view entry, std::string_view field) {
    auto it = parent.find(field);
    if (it == parent.end()) Refuse(entry, field, "is missing");
    if (!it->is_object()) Refuse(entry, field, "must be an object");
    return *it;
}

// Every field of an entry must be one the loader knows, so a misspelt field is not ignored.
void OnlyFields(const json& object, std::string_view entry, std::initializer_list<std::string_view> known) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) Refuse(entry, it.key(), "is not a known field");
}

// A missing field is no error and yields the fallback, for which callers pass the default already
// in their settings. A field that is present but not a number, or negative, is refused.
float Delay(const json& object, std::string_view entry, std::string_view field, float fallback) {
    auto it = object.find(field);
    if (it == object.end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
        Refuse(entry, field, "must be a number of seconds, 0 or more");
    return it->get<float>();
}

// A value that is not a string becomes its JSON text, so a 5 is reported as unknown name '5'
// instead of failing with a type error.
std::string NameOf(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The match is exact, including case. "admob" as a banner type is refused with the choices "NONE,
// ADMOB, UNITY", collected while the loop looks for a match.
template <class Enum, size_t N>
Enum Named(const json& value, std::string_view entry, std::string_view field,
           const std::array<std::pair<std::string_view, Enum>, N>& names) {
    const std::string name = NameOf(value);
    std::string choices;
    for (const auto& [known, enumValue] : names) {
        if (name == known) return enumValue;
        choices += choices.empty() ? std::string(known) : ", " + std::string(known);
    }
    Refuse(entry, field, fmt::format("unknown name '{}' (one of {})", name, choices));
}

// A missing list gives an empty one. The authored order is kept, because the manager tries the
// types in that order, and a bad element is named by its position, such as
// "listRewardedAdType[1]".
template <class Enum, size_t N>
std::vector<Enum> NamedList(const json& object, std::string_view entry, std::string_view field,
                            const std::array<std::pair<std::string_view, Enum>, N>& names) {
    std::vector<Enum> list;
    auto it = object.find(field);
    if (it == object.end()) return list;
    if (!it->is_array()) Refuse(entry, field, "must be a list");
    for (size_t i = 0; i < it->size(); ++i) list.push_back(Named((*it)[i], entry, fmt::format("{}[{}]", field, i), names));
    return list;
}

constexpr std::array<std::pair<std::string_view, BannerAdType>, 3> kBannerTypes{
    {{"NONE", BannerAdType::NONE}, {"ADMOB", BannerAdType::ADMOB}, {"UNITY", BannerAdType::UNITY}}};
constexpr std::array<std::pair<std::string_view, InterstitialAdType>, 2> kInterstitialTypes{
    {{"UNITY", InterstitialAdType::UNITY}, {"ADMOB", InterstitialAdType::ADMOB}}};
constexpr std::array<std::pair<std::string_view, RewardedAdType>, 2> kRewardedTypes{
    {{"UNITY", RewardedAdType::UNITY}, {"ADMOB", RewardedAdType::ADMOB}}};

// Every field is optional and keeps the default of InterstitialAdConfig when absent; the entry
// text carries the index of the rule, so a refusal points at the right one.
InterstitialAdConfig Rule(const json& value, std::string_view entry) {
    if (!value.is_object()) Refuse(entry, "rule", "must be an object");
    OnlyFields(value, entry, {"GameStateForShowingAd", "GameStateCountForShowingAd", "ShowAdDelay", "ListInterstitialAdType"});
    InterstitialAdConfig rule;
    if (auto it = value.find("GameStateForShowingAd"); it != value.end())
        rule.GameStateForShowingAd = Named(*it, entry, "GameStateForShowingAd", kStateNames);
    if (auto it = value.find("GameStateCountForShowingAd"); it != value.end()) {
        // A count below 1 would show an interstitial at every such state.
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > INT32_MAX)
            Refuse(entry, "GameStateCountForShowingAd", "must be a whole number of at least 1");
        // The range was tested in 64 bits, so this narrowing cannot overflow: 3000000000 is
        // refused above, and so is 3.0, which JSON reads as a floating-point number.
        rule.GameStateCountForShowingAd = it->get<int32_t>();
    }
    rule.ShowAdDelay = Delay(value, entry, "ShowAdDelay", rule.ShowAdDelay);
    rule.ListInterstitialAdType = NamedList(value, entry, "ListInterstitialAdType", kInterstitialTypes);
    return rule;
}

// Google's forms: "ca-app-pub-" + 16 digits, then "~" (an app) or "/" (an ad unit) + 10 digits.
std::string GoogleId(const json& object, std::string_view entry, std::string_view field, char separator) {
    auto it = object.find(field);
    if (it == object.end()) Refuse(entry, field, "is missing");
    // Static, so both patterns are compiled only once. regex_match must cover the whole string,
    // which rules out extra characters before or after the id.
    static const std::regex app(R"(ca-app-pub-\d{16}~\d{10})"), unit(R"(ca-app-pub-\d{16}/\d{10})");
    if (!it->is_string() || !std::regex_match(it->get<std::string>(), separator == '~' ? app : unit))
        Refuse(entry, field,
               fmt::format("must be of the form ca-app-pub-<16 digits>{}<10 digits>", separator));
    return it->get<std::string>();
}

}  // namespace

// Returns true with out filled, or false with error set. Parse errors and refusals take the same
// path through the catch, so callers need no exception handling for bad content.
bool LoadAdManagerSettings(std::string_view text, std::string_view fileName, AdManagerSettings& out, std::string& error) {
    try {
        const json root = json::parse(text.begin(), text.end());
        if (!root.is_object()) Refuse("file", "root", "must be an object");
        OnlyFields(root, "file", {"AdManager", "AdmobController"});
        // Filled as a local and moved to out only at the end, so a failed load leaves the caller's
        // settings as they were.
        AdManagerSettings settings;

        // The section itself is required, though its fields are optional: an empty AdManager
        // object is accepted and keeps the defaults.
        const json& manager = Object(root, "file", "AdManager");
        OnlyFields(manager, "AdManager",
                   {"bannerAdType", "showingBannerAdDelay", "listShowInterstitialAdConfig", "showingRewardedVideoAdDelay",
                    "listRewardedAdType"});
        if (auto it = manager.find("bannerAdType"); it != manager.end())
            settings.bannerAdType = Named(*it, "AdManager", "bannerAdType", kBannerTypes);
        settings.showingBannerAdDelay = Delay(manager, "AdManager", "showingBannerAdDelay", settings.showingBannerAdDelay);
        if (auto it = manager.find("listShowInterstitialAdConfig"); it != manager.end()) {
            if (!it->is_array()) Refuse("AdManager", "listShowInterstitialAdConfig", "must be a list");
            for (size_t i = 0; i < it->size(); ++i)
                settings.listShowInterstitialAdConfig.push_back(
                    Rule((*it)[i], fmt::format("AdManager.listShowInterstitialAdConfig[{}]", i)));
        }
        settings.showingRewardedVideoAdDelay =
            Delay(manager, "AdManager", "showingRewardedVideoAdDelay", settings.showingRewardedVideoAdDelay);
        settings.listRewardedAdType = NamedList(manager, "AdManager", "listRewardedAdType", kRewardedTypes);

        // All four ids are required, even when no list or banner type names ADMOB.
        const json& google = Object(root, "file", "AdmobController");
        OnlyFields(google, "AdmobController",
                   {"androidAdmobAppId", "androidBannerId", "androidInterstitialId", "androidRewardedBaseVideoId"});
        settings.androidAdmobAppId = GoogleId(google, "AdmobController", "androidAdmobAppId", '~');
        settings.androidBannerId = GoogleId(google, "AdmobController", "androidBannerId", '/');
        settings.androidInterstitialId = GoogleId(google, "AdmobController", "androidInterstitialId", '/');
        settings.androidRewardedBaseVideoId = GoogleId(google, "AdmobController", "androidRewardedBaseVideoId", '/');
        out = std::move(settings);
        return true;
    } catch (const std::exception& e) {
        error = fmt::format("{}: {}", fileName, e.what());
        return false;
    }
}

// Needs a manager whose admobController is already set. It does not touch listShowAdCount, so
// settings applied after OnStart would run against countdowns built from the earlier rules.
void ApplyAdManagerSettings(const AdManagerSettings& settings, AdManager& manager) {
    manager.bannerAdType = settings.bannerAdType;
    manager.showingBannerAdDelay = settings.showingBannerAdDelay;
    manager.listShowInterstitialAdConfig = settings.listShowInterstitialAdConfig;
    manager.showingRewardedVideoAdDelay = settings.showingRewardedVideoAdDelay;
    manager.listRewardedAdType = settings.listRewardedAdType;
    AdmobController& google = *manager.admobController;
    google.androidAdmobAppId = settings.androidAdmobAppId;
    google.androidBannerId = settings.androidBannerId;
    google.androidInterstitialId = settings.androidInterstitialId;
    google.androidRewardedBaseVideoId = settings.androidRewardedBaseVideoId;
}

}  // namespace Varnel
