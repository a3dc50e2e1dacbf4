#include "tests/ads/adapters/NetworkFixture.h"

namespace ads::testing {
namespace {

class MetaEvents : public NetworkFixture {};

// The rewarded worker's state is its poll of the handler; closing reloads and counts as
// completion. A hidden banner is disposed and stays invalid; only a click reloads it.
TEST_P(MetaEvents, EachEventLeavesItsStateReloadsCallbacksAndLine) {
    using namespace rows;
    const EventRow rows[] = {
        {R, LoadFails, Fail, 0, 0, 0, "Zorvik RewardedVideo ad failed to load with error: No fill."},
        {R, Watched, Ok, 1, 1, 0, "Zorvik Rewarded video ad did close."},
        {R, ClosedEarly, Ok, 1, 1, 0, "Zorvik Rewarded video ad did close."},
        {I, LoadFails, Fail, 0, 0, 0, "Zorvik Interstitial ad failed to load with error: No fill."},
        {I, ClosedEarly, Ok, 1, 0, 0, "Zorvik Interstitial ad did close."},
        {B, LoadFails, Fail, 0, 0, 0, "Zorvik Banner failed to load with error: No fill."},
        {B, Clicked, Ok, 1, 0, 0, "Zorvik Banner clicked."},
        {B, Hidden, Fail, 0},
    };
    for (const EventRow& row : rows) Play(AdsPlatform::FaceBook, row);
}

// Without its handler a worker logs its kind's line at construction and at every request,
// loads nothing and shows nothing; the polls answer LoadFail and no callback is called.
TEST_P(MetaEvents, MissingHandlerLeavesTheWorkersInertAndSaysSo) {
    const NetworkBinding& meta = *NetworkRegistry::Find(AdsPlatform::FaceBook);
    const long loads = Loads(AdsPlatform::FaceBook);
    log.Clear();

    auto banner = meta.banner("banner-unit", nullptr);
    banner->ShowAd();
    banner->HideAd();
    EXPECT_EQ(banner->GetWorkState(), WorkState::LoadFail);
    EXPECT_EQ(log.Count("Zorvik Error:facebookBannerHandler is null!"), 4u);

    auto interstitial = meta.interstitial("interstitial-unit", nullptr);
    interstitial->ShowAd();
    EXPECT_NE(interstitial->GetWorkState(), WorkState::LoadSuccess);
    EXPECT_EQ(log.Count("Zorvik Error:facebookInterstitialHandler is null!"), 2u);

    auto reward = meta.reward("reward-unit", nullptr);
    reward->ShowAd([] { ADD_FAILURE() << "success"; }, [] { ADD_FAILURE() << "failure"; });
    EXPECT_EQ(reward->GetWorkState(), WorkState::LoadFail);
    EXPECT_EQ(log.Count("Zorvik Error:facebookRewardHandler is null!"), 3u);

    Run(0.5);
    EXPECT_EQ(Loads(AdsPlatform::FaceBook), loads);
    EXPECT_EQ(TestAdScreen::Get().Shows(), 0);
}

INSTANTIATE_TEST_SUITE_P(EventThread, MetaEvents, ::testing::Values(false, true), EventThreadName);

}  // namespace
}  // namespace ads::testing
