#include "tests/ads/adapters/NetworkFixture.h"

#include "ads/front/AdsStartups.h"
#include "ads/networks/IronSource.h"

#include <algorithm>

namespace ads::testing {
namespace {

class IronSourceEvents : public NetworkFixture {};

// The rewarded worker follows the SDK's availability, rewards on the newer set's rewarded
// event and reloads after it, after the newer set's show failure and after the older set's
// close; with no video available it says so and calls the failure callback. The interstitial
// reloads as soon as a show succeeds or fails and never shows without asking the SDK first
// (the SDK answers a blind show with a failure, which would reload).
TEST_P(IronSourceEvents, EachEventLeavesItsStateReloadsCallbacksAndLine) {
    using namespace rows;
    const EventRow rows[] = {
        {R, LoadFails, Fail, 0, 0, 0, "Zorvik-script: I got ReardedVideoOnAdUnavailable"},
        {R, Watched, Ok, 2, 1, 0, "Zorvik-script: I got ReardedVideoOnAdRewardedEvent With Placement"},
        {R, ClosedEarly, Ok, 1, 0, 0, "Zorvik-script: I got RewardedVideoAdClosedEvent"},
        {R, ShowFails, Ok, 1, 0, 0, "Zorvik-script: I got RewardedVideoAdOpenedEvent With Error"},
        {R, ShowUnloaded, Fail, 0, 0, 1, "Zorvik-script: IronSource.Agent.isRewardedVideoAvailable - False"},
        {I, LoadFails, Fail, 0, 0, 0, "Zorvik-script: I got InterstitialAdLoadFailedEvent, code: 3, description : No fill."},
        {I, ClosedEarly, Ok, 1, 0, 0, "Zorvik-script: I got InterstitialAdShowSucceededEvent"},
        {I, ShowFails, Ok, 1, 0, 0,
         "Zorvik-script: I got InterstitialAdShowFailedEvent, code :  4, description : The ad failed to play."},
        {I, ShowUnloaded, Fail, 0, 0, 0, "Zorvik-script: IronSource.Agent.isInterstitialReady - False"},
        {B, LoadFails, Fail, 0, 0, 0, "Zorvik-script: I got BannerAdLoadFailedEvent, code: 3, description : No fill."},
        {B, Clicked, Ok, 1, 0, 0, "Zorvik-script: I got BannerOnAdScreenDismissedEvent With AdInfo "},
        {B, Hidden, Ok, 0},
    };
    for (const EventRow& row : rows) Play(AdsPlatform::IronSource, row);
}

// Start-up runs the SDK's integration self-check, then logs the engine's version, then starts
// the SDK with the app key and reports once its start-up has completed.
TEST_P(IronSourceEvents, StartUpSelfChecksBeforeItLogsTheEngineVersion) {
    log.Clear();
    int reports = 0;
    IronSourceAds start("85460dcd", [&] { ++reports; });
    const auto lines = log.Lines();
    const auto at = [&](std::string_view text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    const auto check = at("IronSource integration"), version = at("Zorvik-script: engine version");
    ASSERT_NE(check, lines.end());
    ASSERT_NE(version, lines.end());
    EXPECT_LT(check - lines.begin(), version - lines.begin()) << "self-check, then version";
    EXPECT_EQ(sim::ironsource::IronSource::Agent().appKey(), "85460dcd");
    Run(0.3);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.Contains("Zorvik-script: I got SdkInitializationCompletedEvent"));
}

INSTANTIATE_TEST_SUITE_P(EventThread, IronSourceEvents, ::testing::Values(false, true), EventThreadName);

}  // namespace
}  // namespace ads::testing
