#include "tests/ads/adapters/NetworkFixture.h"

namespace ads::testing {
namespace {

class PangleEvents : public NetworkFixture {};

// The rewarded worker reloads after the earned reward and after the earned-reward failure,
// calling the matching callback first; a dismissal alone neither calls nor reloads. The
// interstitial and banner come back when dismissed, the banner also when hidden.
TEST_P(PangleEvents, EachEventLeavesItsStateReloadsCallbacksAndLine) {
    using namespace rows;
    const EventRow rows[] = {
        {R, LoadFails, Fail, 0, 0, 0, "Zorvik-[PAGRewarded]-[load]:failed, code =3, error message = No fill."},
        {R, Watched, Ok, 1, 1, 0,
         "Zorvik-[PAGRewarded]-[interaction]:User earned reward, amount = 10, reward name =coins"},
        {R, ClosedEarly, Ok, 0, 0, 0, "Zorvik-[PAGRewarded]-[interaction]:dismiss"},
        {R, RewardRefused, Ok, 1, 0, 1,
         "Zorvik-[PAGRewarded]-[interaction]:User earned reward failed, error code =  6, message = The reward could "
         "not be verified."},
        {R, ShowUnloaded, Fail, 0},
        {I, LoadFails, Fail, 0, 0, 0, "Zorvik-[PAGInterstitial]-[Load]:failed, code =3, error message = No fill."},
        {I, ClosedEarly, Ok, 1, 0, 0, "Zorvik-[PAGInterstitial]-[interaction]:dismiss"},
        {B, LoadFails, Fail, 0, 0, 0, "Zorvik-[PAGBanner]-[Load]:failed, errorCode =3, error message = No fill."},
        {B, Clicked, Ok, 1, 0, 0, "Zorvik-[PAGBanner]-[interaction]:dismiss"},
        {B, Hidden, Ok, 1},
    };
    for (const EventRow& row : rows) Play(AdsPlatform::Pangle, row);
}

INSTANTIATE_TEST_SUITE_P(EventThread, PangleEvents, ::testing::Values(false, true), EventThreadName);

}  // namespace
}  // namespace ads::testing
