/*
 * Delayed calls start a routine that waits and then acts on the ad object held at that moment. A
 * new request destroys the old ad object, hooks up the new one through the relay and starts its
 * load last. An interstitial that closes requests its successor.
 */
#include "ads/adapters/AdmobController.h"

#include "ads/adapters/AdSender.h"
#include "engine/core/Log.h"

namespace Varnel {

using namespace ads::sim::google;

void AdmobController::LoadAndShowBanner(float delay) { StartRoutine(CRLoadAndShowBanner(delay)); }

engine::Routine AdmobController::CRLoadAndShowBanner(float delay) {
    co_await engine::Seconds{delay};
    if (bannerView) bannerView->Destroy();
    bannerView = BannerView::Create(androidBannerId, AdSize::SmartBanner, bannerPosition);
    // Made after the assignment so that it names the new view. The check runs when the relay's
    // work is drained, by which time another load may have replaced the view.
    const ads::AdSender sender(bannerView);
    // The real SDK puts a banner view up as soon as it has loaded.
    bannerView->OnAdLoaded += relay_.Bind([this, sender] {
        if (sender.Is(bannerView)) bannerView->Show();
    });
    bannerView->OnAdFailedToLoad += relay_.BindArgs<LoadAdError>([this, sender](const LoadAdError& error) {
        if (sender.Is(bannerView)) engine::Log("AdmobController: the banner failed to load: {}", error.ToString());
    });
    bannerView->LoadAd(AdRequest{});
}

void AdmobController::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdmobController::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = InterstitialAd::Create(androidInterstitialId);
    const ads::AdSender sender(interstitial);
    interstitial->OnAdClosed += relay_.Bind([this, sender] {
        if (sender.Is(interstitial)) HandleInterstitialClosed();
    });
    interstitial->LoadAd(AdRequest{});
}

// More than a query: a false answer also replaces the held ad, even one still loading, with a new
// request.
bool AdmobController::IsInterstitialReady() {
    if (interstitial && interstitial->IsLoaded()) return true;
    RequestInterstitial();
    return false;
}

void AdmobController::ShowInterstitial(float delay) { StartRoutine(CRShowInterstitial(delay)); }

engine::Routine AdmobController::CRShowInterstitial(float delay) {
    co_await engine::Seconds{delay};
    // Readiness is tested after the wait, because the ad may have been replaced during the delay.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    else RequestInterstitial();
}

void AdmobController::HandleInterstitialClosed() { RequestInterstitial(); }

void AdmobController::ShowRewardedVideo(float delay) { StartRoutine(CRShowRewardedVideoAd(delay)); }

engine::Routine AdmobController::CRShowRewardedVideoAd(float delay) { co_await engine::RealSeconds{delay}; }

void AdmobController::HandleRewardBasedVideoClosed() {
    const bool watched = isCompletedRewardedVideo;
    // Cleared before the callback runs, so a callback that starts another video does not inherit
    // this one's result.
    isCompletedRewardedVideo = false;
    if (rewardedVideoClosed) rewardedVideoClosed(watched);
}

void AdmobController::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
}

}  // namespace Varnel
