#include "game/services/AdManager.h"

#include "ads/adapters/AdmobController.h"
#include "ads/networks/GoogleMobileAds.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"
#include "ads/testads/TestAdScreen.h"
#include "content/Embedded.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/round/GameEnums.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Varnel {
namespace {

using ads::AdKind;
using ads::AdsPlatform;
using ads::TestAdScreen;

AdManagerSettings ShippedSettings() {
    AdManagerSettings settings;
    std::string error;
    EXPECT_TRUE(LoadAdManagerSettings(content::EmbeddedFile(kAdManagerFile).value_or(""), kAdManagerFile, settings, error))
        << error;
    return settings;
}

InterstitialAdConfig GameOverRule(int32_t count) {
    InterstitialAdConfig rule;
    rule.GameStateForShowingAd = IngameState::Ingame_GameOver;
    rule.GameStateCountForShowingAd = count;
    rule.ListInterstitialAdType = {InterstitialAdType::ADMOB};
    return rule;
}

// The ad manager on the services object, with the Google network simulated on its own thread
// in lockstep with the frames: every load fills 0.1 s after it is asked for.
class AdManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLogToStderr(false);
        engine::Random::Seed(3);
        ads::sim::UseNetworkSettings(ads::sim::NetworkSettings::Uniform(
            {.startDelay = 0.1, .loadDelayMin = 0.1, .loadDelayMax = 0.1, .fillRate = 1, .videoLength = 1,
             .networkThread = true, .lockstep = true}));
        ads::sim::SimulatedNetworks::Reset();
        TestAdScreen::Get().Reset();
        ads::sim::google::MobileAds::Initialize([](ads::sim::google::InitializationStatus) {});
        Run(0.2);
    }
    void TearDown() override {
        TestAdScreen::Get().Reset();
        ads::sim::SimulatedNetworks::Reset();
    }

    // Builds the manager inactive, lets the test set it up, then switches it on.
    AdManager& Build(const std::function<void(AdManager&)>& configure) {
        engine::GameObject& root = engine::GameObject::Create("ServicesManager", nullptr, false);
        AdManager& manager = root.AddComponent<AdManager>();
        manager.admobController = root.AddComponent<AdmobController>();
        ApplyAdManagerSettings(ShippedSettings(), manager);
        manager.gameStateChanged = &stateChanged;
        configure(manager);
        root.SetActive(true);
        return manager;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Frame(float(kFrame));
    }
    long GoogleLoads() { return ads::sim::SimulatedNetworks::Get(AdsPlatform::Google)->Loads(); }
    static bool InterstitialUp() {
        auto showing = TestAdScreen::Get().FullScreen();
        return showing && showing->network == AdsPlatform::Google && showing->kind == AdKind::Interstitial;
    }

    static constexpr double kFrame = 1 / 60.0;
    engine::Event<IngameState> stateChanged;  // outlives the engine, which disables the manager
    engine::Engine engine;
};

// Counts 2 and 3 on game over: the first rule fires on game overs 2, 4, 6, the second on 3
// and 6; other states count for neither. Each firing shows the Google test interstitial
// 0.2 s after the state change; on game over 6 the first rule's show takes the one loaded
// interstitial and the second rule, finding it on screen, loads the next one instead.
TEST_F(AdManagerFixture, TwoRulesCountTheirStateAndShowTheInterstitialAfterTheirDelay) {
    AdManager& manager = Build([](AdManager& m) {
        m.bannerAdType = BannerAdType::NONE;
        m.listShowInterstitialAdConfig = {GameOverRule(2), GameOverRule(3)};
    });
    Run(0.3);  // both rules loaded at start, the second load replacing the first
    const struct { std::vector<int32_t> counts; bool shows; } afterGameOver[] = {
        {{1, 2}, false}, {{2, 1}, true}, {{1, 3}, true}, {{2, 2}, true}, {{1, 1}, false}, {{2, 3}, true}};
    EXPECT_EQ(manager.ListShowAdCount(), (std::vector<int32_t>{2, 3}));
    int gameOver = 0;
    for (const auto& expected : afterGameOver) {
        SCOPED_TRACE("game over " + std::to_string(++gameOver));
        stateChanged.Raise(IngameState::Ingame_Playing);
        stateChanged.Raise(IngameState::Ingame_CompletedLevel);
        stateChanged.Raise(IngameState::Ingame_GameOver);
        EXPECT_EQ(manager.ListShowAdCount(), expected.counts);
        Run(0.15);
        EXPECT_FALSE(InterstitialUp()) << "shown before its delay";
        Run(0.1);
        EXPECT_EQ(InterstitialUp(), expected.shows);
        if (InterstitialUp()) TestAdScreen::Get().Close();
        Run(0.3);  // the closed interstitial is replaced by a fresh load
    }
    EXPECT_EQ(TestAdScreen::Get().Shows(), 4);
}

// A rule that fires before its interstitial has loaded is skipped and starts a load; the
// chance is not made up at the next state change.
TEST_F(AdManagerFixture, ARuleFiringBeforeTheLoadSkipsItsChance) {
    AdManager& manager = Build([](AdManager& m) { m.listShowInterstitialAdConfig = {GameOverRule(1)}; });
    engine.Frame(float(kFrame));  // start-up asks for the first interstitial
    const long loads = GoogleLoads();
    stateChanged.Raise(IngameState::Ingame_GameOver);
    EXPECT_EQ(GoogleLoads(), loads + 1);
    Run(0.5);
    EXPECT_FALSE(InterstitialUp());
    stateChanged.Raise(IngameState::Ingame_GameOver);
    Run(0.3);
    EXPECT_TRUE(InterstitialUp());
    EXPECT_EQ(manager.ListShowAdCount(), (std::vector<int32_t>{1}));
}

// The shipped settings put the Google test banner up at the bottom once the 0.5 s wait and
// its load are over, and it stays; banner type NONE never asks for one.
TEST_F(AdManagerFixture, TheBannerIsLoadedAfterItsDelayAndStays) {
    for (BannerAdType type : {BannerAdType::ADMOB, BannerAdType::NONE}) {
        SCOPED_TRACE(type == BannerAdType::ADMOB ? "ADMOB" : "NONE");
        TestAdScreen::Get().Reset();
        const long loads = GoogleLoads();
        AdManager& manager = Build([type](AdManager& m) {
            m.bannerAdType = type;
            m.listShowInterstitialAdConfig.clear();
        });
        Run(0.45);
        EXPECT_EQ(GoogleLoads(), loads);
        EXPECT_FALSE(TestAdScreen::Get().Banner());
        Run(0.1);
        EXPECT_EQ(GoogleLoads(), loads + (type == BannerAdType::ADMOB ? 1 : 0));
        Run(0.2);
        if (type == BannerAdType::ADMOB) {
            EXPECT_EQ(TestAdScreen::Get().Banner(), AdsPlatform::Google);
            EXPECT_EQ(manager.admobController->bannerView->size.width, ads::sim::google::AdSize::SmartBanner.width);
        } else {
            EXPECT_FALSE(TestAdScreen::Get().Banner());
        }
        Run(5);
        EXPECT_EQ(TestAdScreen::Get().Banner().has_value(), type == BannerAdType::ADMOB);
        manager.gameObject().SetActive(false);
    }
}

// Readiness comes from the list alone: the Google template path is never ready, so only a
// UNITY entry makes an offer, and the template's own rewarded show puts nothing up.
TEST_F(AdManagerFixture, ARewardedVideoIsReadyExactlyWhenTheListReachesUnity) {
    const struct { std::vector<RewardedAdType> list; bool ready; } cases[] = {
        {{}, false},
        {{RewardedAdType::ADMOB}, false},
        {{RewardedAdType::ADMOB, RewardedAdType::UNITY}, true},
        {{RewardedAdType::UNITY, RewardedAdType::ADMOB}, true},
        {ShippedSettings().listRewardedAdType, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.size());
        AdManager& manager = Build([&](AdManager& m) {
            m.listRewardedAdType = c.list;
            m.bannerAdType = BannerAdType::NONE;
        });
        Run(0.1);
        EXPECT_EQ(manager.IsRewardedVideoAdReady(), c.ready);
        EXPECT_EQ(manager.ReadyAdType(), RewardedAdType::UNITY);
        const long shows = TestAdScreen::Get().Shows();
        manager.ShowRewardedVideoAd();
        Run(0.5);
        EXPECT_EQ(TestAdScreen::Get().Shows(), shows);
        EXPECT_FALSE(TestAdScreen::Get().FullScreen());
        manager.gameObject().SetActive(false);
    }
}

// A state change after the manager is switched off counts for nothing.
TEST_F(AdManagerFixture, ASwitchedOffManagerDoesNotCount) {
    AdManager& manager = Build([](AdManager& m) { m.listShowInterstitialAdConfig = {GameOverRule(3)}; });
    Run(0.1);
    manager.gameObject().SetActive(false);
    stateChanged.Raise(IngameState::Ingame_GameOver);
    EXPECT_EQ(manager.ListShowAdCount(), (std::vector<int32_t>{3}));
    EXPECT_EQ(stateChanged.Count(), 0u);
}

TEST(AdManagerSettings, TheShippedFileHoldsTheGameOverRuleAndTheGoogleBanner) {
    const AdManagerSettings settings = ShippedSettings();
    EXPECT_EQ(settings.bannerAdType, BannerAdType::ADMOB);
    EXPECT_FLOAT_EQ(settings.showingBannerAdDelay, 0.5f);
    ASSERT_EQ(settings.listShowInterstitialAdConfig.size(), 1u);
    const InterstitialAdConfig& rule = settings.listShowInterstitialAdConfig[0];
    EXPECT_EQ(rule.GameStateForShowingAd, IngameState::Ingame_GameOver);
    EXPECT_EQ(rule.GameStateCountForShowingAd, 3);
    EXPECT_FLOAT_EQ(rule.ShowAdDelay, 0.2f);
    EXPECT_EQ(rule.ListInterstitialAdType, std::vector<InterstitialAdType>{InterstitialAdType::ADMOB});
    EXPECT_EQ(settings.listRewardedAdType, std::vector<RewardedAdType>{RewardedAdType::UNITY});
    EXPECT_EQ(settings.androidBannerId, "ca-app-pub-3940256099942544/6300978111");
}

// The state names map onto the round's own values, and fields left out keep the defaults.
TEST(AdManagerSettings, StateNamesAreTheRoundsAndMissingFieldsKeepTheirDefaults) {
    nlohmann::json file = nlohmann::json::parse(content::EmbeddedFile(kAdManagerFile).value());
    nlohmann::json rules = nlohmann::json::array();
    for (const char* name : {"Ingame_Playing", "Ingame_Revive", "Ingame_CompletedLevel"})
        rules.push_back({{"GameStateForShowingAd", name}});
    rules.push_back(nlohmann::json::object());
    file["AdManager"] = {{"listShowInterstitialAdConfig", rules}};
    AdManagerSettings settings;
    std::string error;
    ASSERT_TRUE(LoadAdManagerSettings(file.dump(), "ads.json", settings, error)) << error;
    EXPECT_EQ(settings.bannerAdType, BannerAdType::NONE);
    EXPECT_FLOAT_EQ(settings.showingBannerAdDelay, 0.5f);
    EXPECT_TRUE(settings.listRewardedAdType.empty());
    const IngameState states[] = {IngameState::Ingame_Playing, IngameState::Ingame_Revive,
                                  IngameState::Ingame_CompletedLevel, IngameState::Ingame_GameOver};
    ASSERT_EQ(settings.listShowInterstitialAdConfig.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const InterstitialAdConfig& rule = settings.listShowInterstitialAdConfig[i];
        EXPECT_EQ(rule.GameStateForShowingAd, states[i]) << i;
        EXPECT_EQ(rule.GameStateCountForShowingAd, 3);
        EXPECT_FLOAT_EQ(rule.ShowAdDelay, 0.2f);
        EXPECT_TRUE(rule.ListInterstitialAdType.empty());
    }
}

// A bad file is refused with the file, the entry, the field and the rule, and the settings
// handed in are left as they were.
TEST(AdManagerSettings, BadFilesAreRefusedNamingFileEntryFieldAndRule) {
    const nlohmann::json shipped = nlohmann::json::parse(content::EmbeddedFile(kAdManagerFile).value());
    const auto rule = [](const char* field, nlohmann::json value) {
        return [field, value](nlohmann::json& f) { f["AdManager"]["listShowInterstitialAdConfig"][0][field] = value; };
    };
    const struct {
        std::function<void(nlohmann::json&)> change;
        std::string message;
    } cases[] = {
        {[](nlohmann::json& f) { f["AdManager"]["bannerAdType"] = "BIG"; },
         "AdManager: bannerAdType: unknown name 'BIG' (one of NONE, ADMOB, UNITY)"},
        {[](nlohmann::json& f) { f["AdManager"]["showingBannerAdDelay"] = -0.5; },
         "AdManager: showingBannerAdDelay: must be a number of seconds, 0 or more"},
        {[](nlohmann::json& f) { f["AdManager"]["listRewardedAdType"] = {"UNITY", "META"}; },
         "AdManager: listRewardedAdType[1]: unknown name 'META' (one of UNITY, ADMOB)"},
        {[](nlohmann::json& f) { f["AdManager"]["listRewardedAdType"] = "UNITY"; },
         "AdManager: listRewardedAdType: must be a list"},
        {[](nlohmann::json& f) { f["AdManager"]["bannerDelay"] = 1; }, "AdManager: bannerDelay: is not a known field"},
        {rule("GameStateForShowingAd", "Ingame_Over"),
         "AdManager.listShowInterstitialAdConfig[0]: GameStateForShowingAd: unknown name 'Ingame_Over' (one of "
         "Ingame_Playing, Ingame_Revive, Ingame_GameOver, Ingame_CompletedLevel)"},
        {rule("GameStateCountForShowingAd", 0),
         "AdManager.listShowInterstitialAdConfig[0]: GameStateCountForShowingAd: must be a whole number of at least 1"},
        {rule("GameStateCountForShowingAd", 2.5),
         "AdManager.listShowInterstitialAdConfig[0]: GameStateCountForShowingAd: must be a whole number of at least 1"},
        {rule("ShowAdDelay", "soon"),
         "AdManager.listShowInterstitialAdConfig[0]: ShowAdDelay: must be a number of seconds, 0 or more"},
        {rule("ListInterstitialAdType", {"ADMOB", 1}),
         "AdManager.listShowInterstitialAdConfig[0]: ListInterstitialAdType[1]: unknown name '1' (one of UNITY, ADMOB)"},
        {[](nlohmann::json& f) { f["AdManager"]["listShowInterstitialAdConfig"] = {3}; },
         "AdManager.listShowInterstitialAdConfig[0]: rule: must be an object"},
        {[](nlohmann::json& f) { f["AdmobController"]["androidBannerId"] = "ca-app-pub-3940256099942544~6300978111"; },
         "AdmobController: androidBannerId: must be of the form ca-app-pub-<16 digits>/<10 digits>"},
        {[](nlohmann::json& f) { f["AdmobController"]["androidAdmobAppId"] = " ca-app-pub-3940256099942544~3347511713"; },
         "AdmobController: androidAdmobAppId: must be of the form ca-app-pub-<16 digits>~<10 digits>"},
        {[](nlohmann::json& f) { f["AdmobController"].erase("androidInterstitialId"); },
         "AdmobController: androidInterstitialId: is missing"},
        {[](nlohmann::json& f) { f.erase("AdmobController"); }, "file: AdmobController: is missing"},
        {[](nlohmann::json& f) { f = nlohmann::json::array(); }, "file: root: must be an object"},
    };
    for (const auto& c : cases) {
        nlohmann::json file = shipped;
        c.change(file);
        AdManagerSettings settings;
        settings.showingBannerAdDelay = 7;
        std::string error;
        EXPECT_FALSE(LoadAdManagerSettings(file.dump(), "content/ads/AdManager.json", settings, error)) << c.message;
        EXPECT_EQ(error, "content/ads/AdManager.json: " + c.message);
        EXPECT_FLOAT_EQ(settings.showingBannerAdDelay, 7);
    }
    std::string error;
    AdManagerSettings settings;
    EXPECT_FALSE(LoadAdManagerSettings("{\"AdManager\": ", "ads.json", settings, error));
    EXPECT_EQ(error.rfind("ads.json: ", 0), 0u) << error;
}

}  // namespace
}  // namespace Varnel
