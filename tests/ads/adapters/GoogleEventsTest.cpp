#include "tests/ads/adapters/NetworkFixture.h"

namespace ads::testing {
namespace {

class GoogleEvents : public NetworkFixture {};

// The rewarded worker reloads after a failed show, after the reward (while the ad is still up)
// and after the close, which is its completion whether or not the reward was earned; a show
// with nothing loaded is dropped. Banners come back when the user returns from the ad.
TEST_P(GoogleEvents, EachEventLeavesItsStateReloadsCallbacksAndLine) {
    using namespace rows;
    const EventRow rows[] = {
        {R, LoadFails, Fail, 0, 0, 0, "Zorvik GoogleAd HandleRewardedAdFailedToLoad event received with message: "},
        {R, Watched, Ok, 2, 1, 0, "Zorvik GoogleAd HandleRewardedAdRewarded event received for 10 coins"},
        {R, ClosedEarly, Ok, 1, 1, 0, "Zorvik GoogleAd HandleRewardedAdClosed event received"},
        {R, ShowFails, Ok, 1, 0, 1,
         "Zorvik GoogleAd HandleRewardedAdFailedToShow event received with message: The ad failed to play."},
        {R, ShowUnloaded, Fail, 0, 0, 0},
        {I, LoadFails, Fail, 0, 0, 0, "Zorvik GoogleAd HandleFailedToReceiveAd event received with message: "},
        {I, ClosedEarly, Ok, 1, 0, 0, "Zorvik GoogleAd HandleAdClosed event received"},
        {I, ShowFails, Ok, 0},
        {B, LoadFails, Fail, 0, 0, 0, "Zorvik GoogleAd HandleFailedToReceiveAd event received with message: "},
        {B, Clicked, Ok, 1, 0, 0, "Zorvik GoogleAd HandleAdClosed event received"},
        {B, Hidden, Ok, 0},
    };
    for (const EventRow& row : rows) Play(AdsPlatform::Google, row);
}

INSTANTIATE_TEST_SUITE_P(EventThread, GoogleEvents, ::testing::Values(false, true), EventThreadName);

}  // namespace
}  // namespace ads::testing
