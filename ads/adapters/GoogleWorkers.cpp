/*
 * Keeps one Google ad of each format loaded ahead of its showing. LoadAd runs at construction and
 * again after a close, each time building a new ad object, hooking up its events and sending the
 * request. Two pointers divide the events: load results are checked against the current ad, show
 * events against the one last shown. ShowAd links the two by copying the current pointer into the
 * shown one.
 */
#include "ads/adapters/GoogleWorkers.h"

#include "ads/adapters/AdSender.h"
#include "engine/core/Log.h"

namespace ads {

using namespace sim::google;

// Loading from the constructor body is possible because the relay and the unit id are already
// initialised by then.
GoogleBannerWorker::GoogleBannerWorker(std::string unit) : adUnitId(std::move(unit)) { LoadAd(); }

void GoogleBannerWorker::LoadAd() {
    workState = WorkState::Loading;
    bannerView = BannerView::Create(adUnitId, AdSize::Banner, AdPosition::Bottom);
    const AdSender sender(bannerView);
    bannerView->OnAdLoaded += relay_.Bind([this, sender] {
        if (!sender.Is(bannerView)) return;
        engine::Log("Zorvik GoogleAd HandleAdLoaded event received");
        workState = WorkState::LoadSuccess;
    });
    bannerView->OnAdFailedToLoad += relay_.BindArgs<LoadAdError>([this, sender](const LoadAdError& error) {
        if (!sender.Is(bannerView)) return;
        engine::Log("Zorvik GoogleAd HandleFailedToReceiveAd event received with message: {}", error.GetMessage());
        workState = WorkState::LoadFail;
    });
    bannerView->OnAdOpening += relay_.Bind([this, sender] {
        if (sender.Is(shownView)) engine::Log("Zorvik GoogleAd HandleAdOpened event received");
    });
    // If ShowAd made view A the shown one, A's close loads view B into bannerView while shownView
    // still names A. B's own opened and closed events count only after the next ShowAd.
    bannerView->OnAdClosed += relay_.Bind([this, sender] {
        if (!sender.Is(shownView)) return;
        engine::Log("Zorvik GoogleAd HandleAdClosed event received");
        LoadAd();
    });
    bannerView->LoadAd(AdRequest{});
    // A banner view appears by itself once loaded, so it is hidden straight after the request and
    // stays off screen until ShowAd.
    bannerView->Hide();
}

void GoogleBannerWorker::ShowAd() {
    // Without this record the view's opened and closed events would fail their sender checks, and
    // closing would not reload.
    shownView = bannerView;
    bannerView->Show();
}

void GoogleBannerWorker::HideAd() { bannerView->Hide(); }

GoogleInterstitialWorker::GoogleInterstitialWorker(std::string unit) : adUnitId(std::move(unit)) { LoadAd(); }

void GoogleInterstitialWorker::LoadAd() {
    workState = WorkState::Loading;
    interstitial = InterstitialAd::Create(adUnitId);
    const AdSender sender(interstitial);
    interstitial->OnAdLoaded += relay_.Bind([this, sender] {
        if (!sender.Is(interstitial)) return;
        engine::Log("Zorvik GoogleAd HandleAdLoaded event received");
        workState = WorkState::LoadSuccess;
    });
    interstitial->OnAdFailedToLoad += relay_.BindArgs<LoadAdError>([this, sender](const LoadAdError& error) {
        if (!sender.Is(interstitial)) return;
        engine::Log("Zorvik GoogleAd HandleFailedToReceiveAd event received with message: {}", error.ToString());
        workState = WorkState::LoadFail;
    });
    interstitial->OnAdOpening += relay_.Bind([this, sender] {
        if (sender.Is(shownAd)) engine::Log("Zorvik GoogleAd HandleAdOpening event received");
    });
    // Closing is the only event here that loads another interstitial; a failed load just sets
    // LoadFail.
    interstitial->OnAdClosed += relay_.Bind([this, sender] {
        if (!sender.Is(shownAd)) return;
        engine::Log("Zorvik GoogleAd HandleAdClosed event received");
        LoadAd();
    });
    interstitial->LoadAd(AdRequest{});
}

void GoogleInterstitialWorker::ShowAd() {
    // Returns before shownAd changes, so the ad shown earlier keeps its claim on show events.
    if (!interstitial->IsLoaded()) return;
    shownAd = interstitial;
    interstitial->Show();
}

GoogleRewardWorker::GoogleRewardWorker(std::string unit) : adUnitId(std::move(unit)) { LoadAd(); }

void GoogleRewardWorker::LoadAd() {
    workState = WorkState::Loading;
    rewardedAd = RewardedAd::Create(adUnitId);
    const AdSender sender(rewardedAd);
    rewardedAd->OnAdLoaded += relay_.Bind([this, sender] {
        if (!sender.Is(rewardedAd)) return;
        engine::Log("Zorvik GoogleAd HandleRewardedAdLoaded event received");
        workState = WorkState::LoadSuccess;
    });
    rewardedAd->OnAdFailedToLoad += relay_.BindArgs<LoadAdError>([this, sender](const LoadAdError& error) {
        if (!sender.Is(rewardedAd)) return;
        engine::Log("Zorvik GoogleAd HandleRewardedAdFailedToLoad event received with message: {}", error.ToString());
        workState = WorkState::LoadFail;
    });
    rewardedAd->OnAdOpening += relay_.Bind([this, sender] {
        if (sender.Is(shownAd)) engine::Log("Zorvik GoogleAd HandleRewardedAdOpening event received");
    });
    // The fail callback runs before the reload, so it still sees the old ad as the current one;
    // workState turns to Loading only afterwards.
    rewardedAd->OnAdFailedToShow += relay_.BindArgs<AdError>([this, sender](const AdError& error) {
        if (!sender.Is(shownAd)) return;
        engine::Log("Zorvik GoogleAd HandleRewardedAdFailedToShow event received with message: {}", error.GetMessage());
        Invoke(rewardAdsFailCallback);
        LoadAd();
    });
    // Earning the reward does not call the success callback; it only starts the next load while
    // the video is still up. With ad A on screen, this makes B the current ad, and shownAd still
    // names A. A's later close therefore passes its check, calls the success callback and loads C
    // in place of B.
    rewardedAd->OnUserEarnedReward += relay_.BindArgs<Reward>([this, sender](const Reward& reward) {
        if (!sender.Is(shownAd)) return;
        engine::Log("Zorvik GoogleAd HandleRewardedAdRewarded event received for {} {}", reward.Amount, reward.Type);
        LoadAd();
    });
    // Closing counts as completion, whether or not the reward was earned.
    rewardedAd->OnAdClosed += relay_.Bind([this, sender] {
        if (!sender.Is(shownAd)) return;
        engine::Log("Zorvik GoogleAd HandleRewardedAdClosed event received");
        Invoke(rewardAdsSuccessCallback);
        LoadAd();
    });
    rewardedAd->LoadAd(AdRequest{});
}

// The callbacks are stored before the load check, so they replace the earlier pair even when
// nothing is shown; in that case neither is called.
void GoogleRewardWorker::ShowAd(AdCallback successCallback, AdCallback failCallback) {
    rewardAdsSuccessCallback = std::move(successCallback);
    rewardAdsFailCallback = std::move(failCallback);
    if (!rewardedAd->IsLoaded()) return;
    shownAd = rewardedAd;
    rewardedAd->Show();
}

}  // namespace ads
