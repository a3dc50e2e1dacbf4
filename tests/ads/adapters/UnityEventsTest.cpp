#include "tests/ads/adapters/NetworkFixture.h"

namespace ads::testing {
namespace {

class UnityEvents : public NetworkFixture {};

// A watched rewarded video rewards and loads twice (once for the completion, once in every
// case); a skipped one only reloads; a failed show calls the failure callback and does not
// reload. The interstitial's poll answers LoadSuccess once the SDK is up, loaded or not, and
// the banner never reloads.
TEST_P(UnityEvents, EachEventLeavesItsStateReloadsCallbacksAndLine) {
    using namespace rows;
    const EventRow rows[] = {
        {R, LoadFails, Fail, 0, 0, 0, "Error loading Ad Unit reward-unit: NO_FILL - No fill."},
        {R, Watched, Ok, 2, 1, 0, "Unity Ads Rewarded Ad Completed"},
        {R, ClosedEarly, Ok, 1, 0, 0},
        {R, ShowFails, Ok, 0, 0, 1, "Error showing Ad Unit reward-unit: VIDEO_PLAYER_ERROR - The ad failed to play."},
        {R, ShowUnloaded, Fail, 0, 0, 1, "Error showing Ad Unit reward-unit: NOT_READY - No ad has been loaded."},
        {I, LoadFails, Ok, 0, 0, 0, "Error loading Ad Unit: interstitial-unit - NO_FILL - No fill."},
        {I, ClosedEarly, Ok, 1},
        {I, ShowFails, Ok, 0, 0, 0,
         "Error showing Ad Unit interstitial-unit: VIDEO_PLAYER_ERROR - The ad failed to play."},
        {I, ShowUnloaded, Ok, 0, 0, 0, "Error showing Ad Unit interstitial-unit: NOT_READY - No ad has been loaded."},
        {B, LoadFails, Fail, 0, 0, 0, "Kivroz UnityAds Banner Error: No fill."},
        {B, Clicked, Ok, 0},
        {B, Hidden, Ok, 0},
    };
    for (const EventRow& row : rows) Play(AdsPlatform::Unity, row);
}

INSTANTIATE_TEST_SUITE_P(EventThread, UnityEvents, ::testing::Values(false, true), EventThreadName);

}  // namespace
}  // namespace ads::testing
