/*
 * Turns the outcome hooks of SimulatedAd into Google-style events, and starts the Google network.
 * The three ad classes pass their platform and kind to the base when built, then only translate:
 * failures are converted to AdError, and the other outcomes raise the event that belongs to them.
 * What counts as opening differs by format, since a banner opens on a click and a full-screen ad
 * on being shown.
 */
#include "ads/networks/GoogleMobileAds.h"

#include <fmt/format.h>

namespace ads::sim::google {
namespace {
AdError ToError(const Failure& failure) { return {failure.code, failure.message}; }
}  // namespace

const AdSize AdSize::Banner{320, 50};
const AdSize AdSize::SmartBanner{0, 50};

std::string AdError::ToString() const { return fmt::format("Code: {}, Message: {}", code, message); }

void MobileAds::Initialize(std::function<void(InitializationStatus)> initCompleteAction) {
    // Start-up cannot fail for this SDK: the completion comes either way.
    SimulatedNetworks::Get(AdsPlatform::Google)->Start([action = std::move(initCompleteAction)](bool) {
        // Calling an empty std::function throws std::bad_function_call, so this test lets a caller
        // pass no completion. The success flag is left unnamed because InitializationStatus has no
        // field to carry it.
        if (action) action(InitializationStatus{});
    });
}

// The position is dropped here; only the size is kept with the view.
std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition) {
    return std::make_shared<BannerView>(adUnitId, size);
}

BannerView::BannerView(const std::string& adUnitId, AdSize size)
    : SimulatedAd(AdsPlatform::Google, AdKind::Banner, adUnitId), size(size) {}

void BannerView::OnLoaded() { OnAdLoaded.Raise(); }
void BannerView::OnLoadFailed(const Failure& failure) { OnAdFailedToLoad.Raise(ToError(failure)); }

// One click gives both events back to back, opening first, so a listener that pauses on the first
// is resumed by the second.
void BannerView::OnClicked() {
    OnAdOpening.Raise();
    OnAdClosed.Raise();
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string& adUnitId) {
    return std::make_shared<InterstitialAd>(adUnitId);
}

InterstitialAd::InterstitialAd(const std::string& adUnitId)
    : SimulatedAd(AdsPlatform::Google, AdKind::Interstitial, adUnitId) {}

void InterstitialAd::OnLoaded() { OnAdLoaded.Raise(); }
void InterstitialAd::OnLoadFailed(const Failure& failure) { OnAdFailedToLoad.Raise(ToError(failure)); }
void InterstitialAd::OnShown() { OnAdOpening.Raise(); }
void InterstitialAd::OnClosed(bool) { OnAdClosed.Raise(); }

std::shared_ptr<RewardedAd> RewardedAd::Create(const std::string& adUnitId) {
    return std::make_shared<RewardedAd>(adUnitId);
}

RewardedAd::RewardedAd(const std::string& adUnitId) : SimulatedAd(AdsPlatform::Google, AdKind::Rewarded, adUnitId) {}

void RewardedAd::OnLoaded() { OnAdLoaded.Raise(); }
void RewardedAd::OnLoadFailed(const Failure& failure) { OnAdFailedToLoad.Raise(ToError(failure)); }
void RewardedAd::OnShown() { OnAdOpening.Raise(); }
void RewardedAd::OnShowFailed(const Failure& failure) { OnAdFailedToShow.Raise(ToError(failure)); }
// kRewardAmount is converted explicitly because Reward carries its amount as a double, and braces
// reject an implicit narrowing from a non-constant integer.
void RewardedAd::OnRewarded() { OnUserEarnedReward.Raise(Reward{kRewardName, double(kRewardAmount)}); }
void RewardedAd::OnClosed(bool) { OnAdClosed.Raise(); }

}  // namespace ads::sim::google
