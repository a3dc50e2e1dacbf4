/*
 * Exercises the ads front against fake networks whose start-up reports, load states and
 * completions are triggered by hand. A test starts the front with some config changes, reports the
 * networks and runs a frame, since reports take effect on the main thread; Meta alone needs no
 * report. Only once start-up is complete do requests reach a worker. Analytics, the companion
 * bridge and the link source are shared between tests, so the fixture resets them, and much of the
 * front's behaviour is read from the recorded companion calls.
 */
#include "tests/ads/FakeNetworks.h"

#include "ads/front/OxanAdsManager.h"
#include "ads/front/UmengAnalytics.h"
#include "platform/companion/OxanOnlineGameHelper.h"
#include "platform/companion/ProcessDeepLinkMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ads::testing {
namespace {

constexpr AdsPlatform G = AdsPlatform::Google, F = AdsPlatform::FaceBook, I = AdsPlatform::IronSource,
                      U = AdsPlatform::Unity, P = AdsPlatform::Pangle;

using companion::CompanionCall;
using companion::OxanOnlineGameHelper;

class FrontTest : public ::testing::Test {
protected:
    FrontTest() {
        OxanOnlineGameHelper::Instance().ClearCalls();
        UmengAnalytics::Reset();
        // An empty source delivers no links at all. A test that needs some installs its own source
        // before Start, because InitAll is what subscribes.
        companion::ProcessDeepLinkMngr::UseAppLinks({});
    }
    ~FrontTest() override { companion::ProcessDeepLinkMngr::UsePlatformAppLinks(); }

    OxanAdsManager& Start(const nlohmann::json& changes) {
        // On a repeated Start, emplace destroys the old config file before it builds the new one,
        // so lifting the old replacement cannot undo the new.
        config_.emplace(changes);
        auto& front = engine::GameObject::Create("OxanAdsManager").AddComponent<OxanAdsManager>();
        front.InitAll();
        return front;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.f);
    }
    // Returns a copy, so a list taken inside a callback keeps what had been called up to that
    // moment.
    static std::vector<CompanionCall> Calls() { return OxanOnlineGameHelper::Instance().Calls(); }
    // Links of the running game come through deliver.
    void DeliverLinksByHand() {
        companion::ProcessDeepLinkMngr::UseAppLinks(
            {nullptr, [this](std::function<void(const std::string&)> onLink) -> std::function<void()> {
                 deliver = std::move(onLink);
                 return [] {};
             }});
    }

    engine::Engine engine;
    FakeNetworks networks;
    std::optional<ConfigFile> config_;
    std::function<void(const std::string&)> deliver;
};

TEST_F(FrontTest, StartUpCompletesWhenEveryCountedNetworkHasReported) {
    struct Case {
        const char* name;
        std::vector<std::pair<AdsPlatform, int>> on;
        int32_t expected;
        bool startedAtOnce;
        std::vector<AdsPlatform> reports;  // the managers exist after the last one
    };
    // In the last case five networks are on but four are counted. Meta reports during
    // construction, Unity Ads changes nothing, Google and ironSource bring the total to three, and
    // Pangle's report completes start-up.
    const std::vector<Case> cases = {
        {"Google and Pangle", {{G, 1}, {P, 1}}, 2, false, {G, P}},
        {"Meta alone completes inside its constructor", {{F, 1}}, 1, true, {}},
        {"all five: Unity Ads is not counted", {{G, 1}, {F, 1}, {I, 1}, {U, 1}, {P, 1}}, 4, false, {U, G, I, P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto& front = Start(Networks(c.on));
        EXPECT_EQ(front.InitManager()->AdsLoadCount(), c.expected);
        EXPECT_EQ(front.Started(), c.startedAtOnce);
        for (size_t i = 0; i < c.reports.size(); ++i) {
            EXPECT_FALSE(front.Started()) << "before report " << i;
            networks.Report(c.reports[i]);
            EXPECT_FALSE(front.Started()) << "reports wait for the main thread";
            Frames();
        }
        EXPECT_TRUE(front.Started());
        EXPECT_EQ(log.Count("各广告平台初始化完成~"), 1u);
        // Unity Ads gets a worker as well, although start-up does not wait for it.
        for (auto [platform, weight] : c.on) EXPECT_NE(front.Rewards()->GetWorker(platform), nullptr);
        // The front is destroyed and a frame is run before the next case creates its own object of
        // the same name in this engine.
        engine::GameObject::Destroy(&front.gameObject());
        Frames();
    }
}

TEST_F(FrontTest, StartUpLogsOfTheNetworks) {
    engine::LogCapture log;
    Start(Networks({{G, 1}, {I, 1}, {U, 1}, {P, 1}}));
    networks.Report(G);
    networks.Report(I);
    // A failed report carries a code, an error name and a message. The Unity Ads line prints the
    // name and message, while the Pangle line prints the code and message.
    networks.Report(U, {false, 3, "INTERNAL_ERROR", "no game"});
    networks.Report(P, {false, 40, "", "bad app"});
    Frames();
    EXPECT_TRUE(log.Contains("加载完成~~"));
    EXPECT_TRUE(log.Contains("Zorvik-script: I got SdkInitializationCompletedEvent"));
    EXPECT_TRUE(log.Contains("Zorvik UnityAds Init Message: Error = INTERNAL_ERROR, message = no game"));
    EXPECT_TRUE(log.Contains("Zorvik PangleAds Init Message: result = False, error code = 40, message = bad app"));
    EXPECT_TRUE(log.Contains("Zorvik PangleAds Init AppID: " + networks.startIds.at(P)));
    // startIds holds the ID each network was started with, so this ties the ironSource start to
    // its own config field.
    EXPECT_EQ(networks.startIds.at(I), DefaultConfigJson()["IronSourceAppID"]);
    EXPECT_TRUE(OxanAdsManager::Instance->Started()) << "a failed Pangle start-up still reports";
}

// Unity Ads is not counted, so its report cannot complete start-up, however many frames pass. The
// no-ads callback runs before ShowRewardAd returns.
TEST_F(FrontTest, WithOnlyUnityAdsNothingEverStartsAndRewardedRequestsGetNoAds) {
    auto& front = Start(Networks({{U, 1}}));
    networks.Report(U);
    Frames(10);
    EXPECT_FALSE(front.Started());
    int noAds = 0;
    front.ShowRewardAd([] { FAIL(); }, [&] { ++noAds; });
    EXPECT_EQ(noAds, 1);
}

// Before start-up, both rewarded requests answer no ads at once. Banner and interstitial requests
// are dropped without calling their callbacks, which would fail the test if they ran.
TEST_F(FrontTest, RequestsBeforeStartUpGetNoAdsOrDoNothing) {
    auto& front = Start(Networks({{G, 1}}));
    int noAds = 0;
    front.ShowRewardAd([] { FAIL(); }, [&] { ++noAds; });
    front.ShowRewardAd(G, [] { FAIL(); }, [&] { ++noAds; });
    front.ShowBannerAd();
    front.ShowBannerAd(G, [] { FAIL() << "no banner manager, no answer"; });
    front.ShowInterstitialAd();
    front.ShowInterstitialAd(G, [] { FAIL(); });
    front.HideBannerAd();
    EXPECT_EQ(noAds, 2);
    // No request has created a worker; the fakes appear only after the report and the frame below.
    EXPECT_TRUE(networks.rewards.empty());

    networks.Report(G);
    Frames();
    ASSERT_TRUE(front.Started());
    networks.rewards.at(G)->Set(WorkState::LoadSuccess);
    // Null callbacks are accepted for a request that does reach a worker.
    front.ShowRewardAd(nullptr, nullptr);
    EXPECT_EQ(networks.rewards.at(G)->shows, 1);
}

TEST_F(FrontTest, InitAllStartsAnalyticsAndTheCompanionBridgeInOrder) {
    auto& front = Start({{"isLocal", false}, {"MobileApiKey", "  key-1 "}, {"UMengID", "umeng-9"}});
    EXPECT_EQ(OxanAdsManager::Instance, &front);
    EXPECT_TRUE(front.gameObject().IsPersistent());
    EXPECT_TRUE(UmengAnalytics::State().started);
    EXPECT_EQ(UmengAnalytics::State().appKey, "umeng-9");
    EXPECT_EQ(UmengAnalytics::State().channel, "Google Play");
    EXPECT_TRUE(UmengAnalytics::State().logEnabled);
    // "false" is isLocal and "1" stands for Merrow, the MobileType left at its default; the Tollan
    // test below gets "0". The key arrives without the blanks around it because the config trims
    // it.
    const std::vector<CompanionCall> expected = {{"init", {"false", "1"}}, {"initStatistics", {"key-1"}}};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(FrontTest, WatchAdVideoIsReportedBeforeSuccessOnlyThroughTheWeightedRequest) {
    auto& front = Start(Networks({{F, 1}}));
    // Meta completes start-up inside Start, so its worker already exists without a report or a
    // frame.
    auto& meta = *networks.rewards.at(F);
    meta.Set(WorkState::LoadSuccess);
    OxanOnlineGameHelper::Instance().ClearCalls();

    std::vector<CompanionCall> atSuccess;
    // The calls are copied inside the success callback. If watchAdVideo were reported after it,
    // the copy would be empty and the check would fail.
    front.ShowRewardAd([&] { atSuccess = Calls(); }, nullptr);
    meta.Complete();
    EXPECT_EQ(atSuccess, (std::vector<CompanionCall>{{"watchAdVideo", {}}}));

    OxanOnlineGameHelper::Instance().ClearCalls();
    bool targetedSuccess = false;
    // A request that names its network still rewards, but it makes no companion call.
    front.ShowRewardAd(F, [&] { targetedSuccess = true; }, nullptr);
    meta.Complete();
    EXPECT_TRUE(targetedSuccess);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(FrontTest, StatisticsGoToTheCompanionBridge) {
    auto& front = Start({});
    OxanOnlineGameHelper::Instance().ClearCalls();
    front.UpdateLevelStatistics(7);
    front.UpdateLuckWheelStatistics();
    EXPECT_FALSE(front.GetHasTokenStatistics());
    // The level is passed on as text, and the getter is recorded as a call like the two updates.
    const std::vector<CompanionCall> expected = {
        {"updateLevel", {"7"}}, {"updateLuckWheel", {}}, {"getHasToken", {}}};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(FrontTest, TollanBuildsRegisterNoDeepLinkTasks) {
    // A launch link is present, so the test shows that the Tollan type itself keeps deep links
    // off, not a lack of links.
    companion::ProcessDeepLinkMngr::UseAppLinks({[] { return std::string("plankfall://spin?token=T"); }, nullptr});
    engine::LogCapture log;
    auto& front = Start({{"MobileType", "Tollan"}});
    bool opened = false;
    front.AddDeepLinkTask("spin", [&] { opened = true; });
    Frames(3);
    EXPECT_TRUE(log.Contains("Zorvik The taskID is error ! Please check!"));
    EXPECT_TRUE(front.DeepLinkDic().empty());
    EXPECT_EQ(front.DeepLinks(), nullptr);
    EXPECT_FALSE(opened);
    // The list is compared in full, so it also proves that the link's token was not passed on with
    // setToken.
    EXPECT_EQ(Calls(), (std::vector<CompanionCall>{{"init", {"true", "0"}}, {"initStatistics", {"plankfall-test-key"}}}));
}

TEST_F(FrontTest, LaunchLinkWaitsForItsTaskAndOpensItOnceRegistered) {
    companion::ProcessDeepLinkMngr::UseAppLinks({[] { return std::string("plankfall://spin?token=SECRET7"); }, nullptr});
    engine::LogCapture log;
    auto& front = Start({});
    Frames(5);
    EXPECT_FALSE(log.Contains("Zorvik 打开面板操作"));
    // The logged URL stops at the question mark. This check alone would also accept a longer line,
    // so the count of the token at the end completes it.
    EXPECT_TRUE(log.Contains("Zorvik AbsoluteURL: plankfall://spin?"));
    // The token goes to the companion straight away, although no task is registered yet.
    EXPECT_EQ(Calls().back(), (CompanionCall{"setToken", {"SECRET7"}}));

    int opened = 0;
    // "shop" is not among the configured tasks, so registering it logs an error and leaves the
    // waiting link alone.
    front.AddDeepLinkTask("shop", [&] { ++opened; });
    EXPECT_TRUE(log.Contains("Zorvik The taskID is error ! Please check!"));
    front.AddDeepLinkTask("spin", [&] { ++opened; });
    // The waiting link is handled by a routine, so it needs frames to notice the new task. It
    // opens the task once, not once per frame.
    Frames(3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(log.Count("Zorvik 打开面板操作，type:spin"), 1u);
    EXPECT_EQ(log.Count("SECRET7"), 0u) << "the token is never logged";
}

TEST_F(FrontTest, LinksWhileRunningOpenRegisteredTasksAtOnce) {
    DeliverLinksByHand();
    auto& front = Start({});
    int opened = 0;
    front.AddDeepLinkTask("spin", [&] { ++opened; });
    ASSERT_TRUE(deliver);
    deliver("plankfall://spin?token=A");
    // With the task registered beforehand, the link opens it inside the call, without a frame.
    EXPECT_EQ(opened, 1);
    deliver("plankfall://spin");  // no token: ignored
    deliver("not a link");
    Frames(2);
    EXPECT_EQ(opened, 1);
}

TEST_F(FrontTest, LinksBeforeTheirTaskIsRegisteredKeepOneWaitPerTask) {
    DeliverLinksByHand();
    engine::SetLogToStderr(false);
    auto& front = Start({});
    ASSERT_TRUE(deliver);
    // Taken after Start, so routines that the front itself runs are not mistaken for waiting
    // links.
    const size_t before = engine.routines().Count();
    for (int i = 0; i < 2000; ++i) {
        deliver("plankfall://spin?token=A" + std::to_string(i));
        deliver("plankfall://shop?token=B" + std::to_string(i));  // not a configured task: never waits
    }
    Frames(2);
    // The 2000 links for "spin" share one waiting routine, and those for "shop" add none.
    EXPECT_EQ(engine.routines().Count(), before + 1);
    // The last link delivered is the "shop" one with i = 1999, so a token is passed on even when
    // its task is not configured.
    EXPECT_EQ(Calls().back(), (CompanionCall{"setToken", {"B1999"}})) << "every token still reaches the SDK";

    int opened = 0;
    front.AddDeepLinkTask("spin", [&] { ++opened; });
    Frames(2);
    EXPECT_EQ(opened, 1);
    // The wait ends once the task has opened, which brings the count back to where it began. The
    // next link then opens the task directly.
    EXPECT_EQ(engine.routines().Count(), before);
    deliver("plankfall://spin?token=C");
    EXPECT_EQ(opened, 2);
    // Log output to stderr was turned off for the flood of links and has to be turned on again for
    // later tests.
    engine::SetLogToStderr(true);
}

}  // namespace
}  // namespace ads::testing
