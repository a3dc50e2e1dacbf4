#include "tests/ads/FakeNetworks.h"

#include "ads/mediation/BannerWorkerManager.h"
#include "ads/mediation/InterstitialWorkerManager.h"
#include "ads/mediation/RewardWorkerManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace ads::testing {
namespace {

constexpr AdsPlatform G = AdsPlatform::Google, F = AdsPlatform::FaceBook, I = AdsPlatform::IronSource,
                      U = AdsPlatform::Unity, P = AdsPlatform::Pangle;

// The three managers over fakes with all five networks on, driven the same way.
struct Kind {
    const char* name;
    const char* countLine;    // weighted show of the loaded set below
    const char* missingLine;  // targeted show of a network not in the table
    std::function<void(FakeNetworks&, AdsPlatform, WorkState)> set;
    std::function<int(FakeNetworks&, AdsPlatform)> shows;
    std::function<void()> weighted;
    std::function<void(AdsPlatform, AdCallback)> targeted;
};

struct Managers {
    explicit Managers(const AdsDataIDManager& config)
        : banners(config, nullptr), interstitials(config, nullptr), rewards(config, nullptr) {}
    BannerWorkerManager banners;
    InterstitialWorkerManager interstitials;
    RewardWorkerManager rewards;
};

std::vector<Kind> Kinds(Managers& m) {
    return {
        {"banner", "Zorvik Banner successLoadAdsPlatforms.Count:4,successLoadAdsPlatformsAsWeights0.Count:2",
         "Zorvik The currentBannerWorker is Null!",
         [](FakeNetworks& n, AdsPlatform p, WorkState s) { n.banners.at(p)->Set(s); },
         [](FakeNetworks& n, AdsPlatform p) { return n.banners.at(p)->shows; },
         [&m] { m.banners.ShowAd(); },
         [&m](AdsPlatform p, AdCallback fail) { m.banners.ShowAd(p, std::move(fail)); }},
        {"interstitial", "Zorvik Insert successLoadAdsPlatforms.Count:4,successLoadAdsPlatformsAsWeights0.Count:2",
         "Zorvik The interstitialWorkerBase is Null!",
         [](FakeNetworks& n, AdsPlatform p, WorkState s) { n.interstitials.at(p)->Set(s); },
         [](FakeNetworks& n, AdsPlatform p) { return n.interstitials.at(p)->shows; },
         [&m] { m.interstitials.ShowAd(); },
         [&m](AdsPlatform p, AdCallback fail) { m.interstitials.ShowAd(p, std::move(fail)); }},
        {"rewarded", "Zorvik Reward successLoadAdsPlatforms.Count:4,successLoadAdsPlatformsAsWeights0.Count:2",
         "Zorvik The rewardWorkerBase is Null!",
         [](FakeNetworks& n, AdsPlatform p, WorkState s) { n.rewards.at(p)->Set(s); },
         [](FakeNetworks& n, AdsPlatform p) { return n.rewards.at(p)->shows; },
         [&m] { m.rewards.ShowAd(nullptr, nullptr); },
         [&m](AdsPlatform p, AdCallback fail) { m.rewards.ShowAd(p, nullptr, std::move(fail)); }},
    };
}

// Each kind logs the weighted count first and the fallback count second; a targeted show of a
// network that is not in the table logs the kind's line and calls the failure callback, one
// that is in the table shows it and calls nothing.
TEST(MediationKindsTest, CountLinesAndTargetedShowsOfEveryKind) {
    FakeNetworks networks;
    Managers managers(Config(Networks({{G, 3}, {F, 0}, {I, -2}, {U, 0}, {P, 1}})));
    for (const Kind& kind : Kinds(managers)) {
        SCOPED_TRACE(kind.name);
        for (AdsPlatform p : kAdsPlatforms) kind.set(networks, p, WorkState::LoadSuccess);
        engine::LogCapture log;
        kind.weighted();
        EXPECT_TRUE(log.Contains(kind.countLine));

        kind.set(networks, U, WorkState::LoadFail);
        int fails = 0;
        kind.targeted(U, [&] { ++fails; });
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(log.Count(kind.missingLine), 1u);
        EXPECT_EQ(kind.shows(networks, U), 0);

        const int shown = kind.shows(networks, I);
        kind.targeted(I, [&] { ++fails; });
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(kind.shows(networks, I), shown + 1) << "a negative weight does not stop a targeted show";
    }
}

}  // namespace
}  // namespace ads::testing
