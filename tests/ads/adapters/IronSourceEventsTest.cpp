#include "NetworkFixture.h"

namespace ads::testing {
namespace {

class IronSourceEvents : public NetworkFixture {};

// The rewarded worker follows the SDK's availability, rewards on the newer set's rewarded
// event and reloads after it, after the newer set's show failure and after the older set's
// close; with no video available it says so and calls the failure callback. The interstitial
// reloads as soon as a show succeeds or fails and never shows without asking the SDK first
// (the SDK answers a blind show with a failure, which would reload).
TEST_P(IronSourceEvents, EachEventLeavesItsStateReloadsCallbacksAndLine) {
    using enum AdEvent;
    constexpr auto R = AdKind::Rewarded, I = AdKind::Interstitial, B = AdKind::Banner;
    constexpr auto Ok = WorkState::LoadSuccess, Fail = WorkState::LoadFail;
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

INSTANTIATE_TEST_SUITE_P(EventThread, IronSourceEvents, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Network" : "Main"; });

}  // namespace
}  // namespace ads::testing
