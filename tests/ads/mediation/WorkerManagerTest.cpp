/*
 * Drives the rewarded, banner and interstitial managers over fake networks whose load states are
 * set by hand, and reads the outcome from show counters, callbacks and captured log lines. Each
 * show first refreshes the manager's table of loaded networks: LoadSuccess puts a worker in,
 * LoadFail takes it out, and Loading leaves it in but out of the weighted draw. State set on a
 * fake therefore counts from the next show on. The fakes have to exist before a manager is
 * constructed, because the manager builds its workers right then.
 */
#include "tests/ads/FakeNetworks.h"

#include "ads/mediation/BannerWorkerManager.h"
#include "ads/mediation/InterstitialWorkerManager.h"
#include "ads/mediation/RewardWorkerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace ads::testing {
namespace {

constexpr AdsPlatform G = AdsPlatform::Google, F = AdsPlatform::FaceBook, I = AdsPlatform::IronSource,
                      U = AdsPlatform::Unity, P = AdsPlatform::Pangle;

// A rewarded manager over fakes, all five networks switched on with the given weights.
struct RewardFixture {
    explicit RewardFixture(std::map<AdsPlatform, int> weights)
        : manager(Config(Networks({{G, weights[G]}, {F, weights[F]}, {I, weights[I]}, {U, weights[U]},
                                   {P, weights[P]}})),
                  nullptr) {}
    // Declared before the manager: members are initialised in this order, and the manager's
    // constructor already builds its workers from the fakes. On destruction the manager goes
    // first.
    FakeNetworks networks;
    RewardWorkerManager manager;
    FakeReward& operator[](AdsPlatform p) { return *networks.rewards.at(p); }
    // Counts shows as a difference, so shows made earlier in the test don't matter. The result has
    // an entry for each platform, 0 when it was not drawn, which lets callers use at().
    std::map<AdsPlatform, int> Draws(int n) {
        std::map<AdsPlatform, int> before, after;
        for (AdsPlatform p : kAdsPlatforms) before[p] = (*this)[p].shows;
        for (int i = 0; i < n; ++i) manager.ShowAd(nullptr, nullptr);
        for (AdsPlatform p : kAdsPlatforms) after[p] = (*this)[p].shows - before[p];
        return after;
    }
};

TEST(MediationTest, DrawSharesFollowTheWeightsOfTheLoadedNetworks) {
    struct Case {
        const char* name;
        std::map<AdsPlatform, int> weights;
        // Networks left out here stay in their initial state and never enter the table, whatever
        // their weight.
        std::vector<AdsPlatform> loaded;
        std::map<AdsPlatform, double> share;
    };
    const std::vector<Case> cases = {
        {"3 : 1", {{G, 3}, {P, 1}}, {G, P}, {{G, 0.75}, {P, 0.25}}},
        {"zero weight is only a fallback", {{G, 5}, {U, 0}}, {G, U}, {{G, 1.0}}},
        {"zero weight alone takes every draw", {{G, 5}, {U, 0}}, {U}, {{U, 1.0}}},
        {"all zero share equally", {{G, 0}, {F, 0}, {P, 0}}, {G, F, P}, {{G, 1 / 3.0}, {F, 1 / 3.0}, {P, 1 / 3.0}}},
        {"negative weight is never drawn", {{G, 1}, {I, -1}}, {G, I}, {{G, 1.0}}},
        {"unloaded network is never drawn", {{G, 1}, {F, 9}}, {G}, {{G, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded anew for each case, so its draws don't depend on how many cases ran before it.
        engine::Random::Seed(7);
        RewardFixture f(c.weights);
        for (AdsPlatform p : c.loaded) f[p].Set(WorkState::LoadSuccess);
        const int n = 4000;
        const auto draws = f.Draws(n);
        for (AdsPlatform p : kAdsPlatforms) {
            const double expected = c.share.count(p) ? c.share.at(p) : 0.0;
            // With 4000 draws a share of 1/3 has a standard deviation of about 0.0075, so 0.03 is
            // roughly four of them.
            EXPECT_NEAR(draws.at(p) / double(n), expected, 0.03) << ToString(p);
        }
    }
}

TEST(MediationTest, WeightedShowLogsTheSizesTheDrawListsWouldHave) {
    RewardFixture f({{G, 3}, {F, 0}, {I, -2}, {U, 0}, {P, 1}});
    for (AdsPlatform p : kAdsPlatforms) f[p].Set(WorkState::LoadSuccess);
    engine::LogCapture log;
    f.manager.ShowAd(nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Zorvik Reward successLoadAdsPlatforms.Count:4,successLoadAdsPlatformsAsWeights0.Count:2"));
    // FaceBook can't be drawn here, since positive weights are loaded, yet its state is still
    // logged.
    EXPECT_TRUE(log.Contains("Zorvik rewardWorkerBase,Platform:FaceBook, State:LoadSuccess"));
    EXPECT_EQ(log.Count("Zorvik ShowAd AdsPlatform:"), 1u);
}

TEST(MediationTest, ReloadingWorkerStaysInTheTableButIsNotDrawn) {
    RewardFixture f({{G, 1}, {P, 1}});
    f[G].Set(WorkState::LoadSuccess);
    f[P].Set(WorkState::LoadSuccess);
    f.manager.ShowAd(P, nullptr, nullptr);  // the refresh puts both into the table
    f[P].Set(WorkState::Loading);
    // All 50 draws go to G. P keeps its place in the table while it loads, which is why the count
    // below is still 2.
    EXPECT_EQ(f.Draws(50)[P], 0);
    EXPECT_EQ(f.manager.LoadedCount(), 2u);

    const int before = f[P].shows;
    bool failed = false;
    // A targeted show asks only whether the network is in the table, so P is shown even while it
    // is loading.
    f.manager.ShowAd(P, nullptr, [&] { failed = true; });
    EXPECT_EQ(f[P].shows, before + 1);
    EXPECT_FALSE(failed);

    f[P].Set(WorkState::LoadFail);
    // The refresh inside this call removes P before the lookup, so this very show already fails.
    f.manager.ShowAd(P, nullptr, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(f.manager.LoadedCount(), 1u);
}

TEST(MediationTest, TargetedShowIgnoresWeightsAndFailsOnlyWhenNotInTheTable) {
    RewardFixture f({{G, 4}, {I, -1}});
    f[G].Set(WorkState::LoadSuccess);
    f[I].Set(WorkState::LoadSuccess);
    int fails = 0;
    f.manager.ShowAd(I, nullptr, [&] { ++fails; });
    EXPECT_EQ(f[I].shows, 1);
    EXPECT_EQ(fails, 0);

    engine::LogCapture log;
    // U is switched on with weight 0 but never loaded, so it has a worker and still is not in the
    // table.
    f.manager.ShowAd(U, nullptr, [&] { ++fails; });
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(log.Contains("Zorvik The rewardWorkerBase is Null!"));
}

TEST(MediationTest, RewardedShowWithNothingLoadedFailsAtOnceAndShowsNothing) {
    RewardFixture f({{G, 1}, {P, 1}});
    f[P].Set(WorkState::LoadFail);
    engine::LogCapture log;
    int fails = 0;
    // G never left its initial state and P failed, so the table is empty and the failure callback
    // runs before ShowAd returns.
    f.manager.ShowAd([] { FAIL() << "no success expected"; }, [&] { ++fails; });
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(log.Contains("Zorvik Error: rewardWorkers.Count<=0 !"));
    EXPECT_EQ(f[G].shows + f[P].shows, 0);
}

TEST(MediationTest, RewardedSuccessRunsAtMostOnceAndTheWorkerGetsNoFailCallback) {
    RewardFixture f({{G, 1}});
    f[G].Set(WorkState::LoadSuccess);
    int successes = 0;
    f.manager.ShowAd([&] { ++successes; }, [] {});
    // The failure callback stays with the manager, which calls it only when it finds no worker to
    // show.
    EXPECT_FALSE(f[G].HasFailCallback());
    f[G].Complete();
    f[G].Complete();  // e.g. reward and close both reported
    EXPECT_EQ(successes, 1);

    // The targeted path keeps the same rule: two more completions raise the count from 1 to 2, not
    // to 3.
    f.manager.ShowAd(G, [&] { ++successes; }, [] {});
    EXPECT_FALSE(f[G].HasFailCallback());
    f[G].Complete();
    f[G].Complete();
    EXPECT_EQ(successes, 2);
}

TEST(MediationTest, WorkersAreBuiltForSwitchedOnNetworksWithTheirKindsUnitIds) {
    FakeNetworks networks;
    nlohmann::json changes = Networks({{G, 1}, {I, 1}, {P, 1}});
    // The spaces around the ID must be gone by the time the worker receives it.
    changes["GoogleBannerID"] = "  ca-app-pub-1111111111111111/2222222222 ";
    const auto config = Config(changes);
    BannerWorkerManager banners(config, nullptr);
    InterstitialWorkerManager interstitials(config, nullptr);
    RewardWorkerManager rewards(config, nullptr);

    EXPECT_EQ(networks.banners.at(G)->unit, "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(networks.banners.at(P)->unit, config.PangleBannerID);
    EXPECT_EQ(networks.banners.at(I)->unit, "");
    EXPECT_EQ(networks.interstitials.at(G)->unit, config.GoogleInterstitialID);
    EXPECT_EQ(networks.rewards.at(P)->unit, config.PangleRewardID);
    // A network that is switched off gets no worker at all, so the lookup gives null.
    for (AdsPlatform off : {F, U}) {
        EXPECT_EQ(banners.GetWorker(off), nullptr);
        EXPECT_EQ(interstitials.GetWorker(off), nullptr);
        EXPECT_EQ(rewards.GetWorker(off), nullptr);
    }
}

TEST(MediationTest, BannerHideGoesToTheNetworkLastShownWhileItIsInTheTable) {
    FakeNetworks networks;
    // With G at 0 and P at 1, the weighted show below must pick P although both are loaded.
    BannerWorkerManager banners(Config(Networks({{G, 0}, {P, 1}})), nullptr);
    auto& google = *networks.banners.at(G);
    auto& pangle = *networks.banners.at(P);
    engine::LogCapture log;

    banners.HideAd();  // before any show
    EXPECT_EQ(log.Count("Zorvik The currentBanner is Null!"), 1u);

    pangle.Set(WorkState::LoadSuccess);
    google.Set(WorkState::LoadSuccess);
    banners.ShowAd();
    EXPECT_EQ(banners.CurrentAdsPlatform(), P);
    EXPECT_EQ(pangle.shows, 1);

    banners.HideAd();
    EXPECT_EQ(pangle.hides, 1);

    pangle.Set(WorkState::LoadFail);
    banners.ShowAd(G, nullptr);  // the refresh drops Pangle; the targeted show moves the current banner
    banners.ShowAd(P, nullptr);  // not in the table: the current banner is None now
    EXPECT_EQ(banners.CurrentAdsPlatform(), AdsPlatform::None);
    banners.HideAd();
    EXPECT_EQ(log.Count("Zorvik The currentBanner is Null!"), 2u);
    // The one hide is the earlier one on Pangle; with the current banner at None, HideAd reaches
    // no worker.
    EXPECT_EQ(pangle.hides + google.hides, 1);
}

TEST(MediationTest, BannerHideAfterTheShownNetworkFailsOnlyLogs) {
    FakeNetworks networks;
    BannerWorkerManager banners(Config(Networks({{P, 1}})), nullptr);
    auto& pangle = *networks.banners.at(P);
    pangle.Set(WorkState::LoadSuccess);
    banners.ShowAd();
    pangle.Set(WorkState::LoadFail);
    // Unlike a targeted show that misses, which sets the current banner to None, a weighted show
    // with nothing loaded leaves it alone.
    banners.ShowAd();  // nothing loaded: logs and keeps the current banner
    EXPECT_EQ(banners.CurrentAdsPlatform(), P);

    engine::LogCapture log;
    // P is still the current banner, but the last refresh took it out of the table, so the hide
    // finds no worker and only logs.
    banners.HideAd();
    EXPECT_EQ(pangle.hides, 0);
    EXPECT_TRUE(log.Contains("Zorvik The currentBanner is Null!"));
}

TEST(MediationTest, InterstitialShowsLogTheirKindsLinesAndNeverCallBack) {
    FakeNetworks networks;
    InterstitialWorkerManager interstitials(Config(Networks({{G, 2}, {U, 1}})), nullptr);
    engine::LogCapture log;
    interstitials.ShowAd();
    EXPECT_TRUE(log.Contains("Zorvik Error: interstitialWorkers.Count<=0 ! or successLoadAdsPlatforms.Count<=0!"));

    networks.interstitials.at(U)->Set(WorkState::LoadSuccess);
    interstitials.ShowAd();
    // Only loaded networks are counted: the 1 is U's weight, and G's 2 is missing because G has
    // not loaded.
    EXPECT_TRUE(log.Contains("Zorvik Insert successLoadAdsPlatforms.Count:1,successLoadAdsPlatformsAsWeights0.Count:0"));
    EXPECT_TRUE(log.Contains("Zorvik ShowAd AdsPlatform:Unity"));
    EXPECT_EQ(networks.interstitials.at(U)->shows, 1);

    bool failed = false;
    // G has the larger weight but is not in the table, so the targeted show fails.
    interstitials.ShowAd(G, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.Contains("Zorvik The interstitialWorkerBase is Null!"));
}

}  // namespace
}  // namespace ads::testing
