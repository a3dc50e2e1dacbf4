/*
 * Hosts one Meta ad object per component and turns its SDK events into the callbacks given to
 * Init. LoadAd creates a fresh ad object, assigns its event handlers through the relay and only
 * then starts the load. On the main thread each handler first checks that the event came from the
 * ad still held, then logs and calls the matching callback. Init has to run before LoadAd, which
 * reads the placement id it stores.
 */
#include "ads/adapters/FacebookHandlers.h"

#include "ads/adapters/AdSender.h"

#include "engine/core/Log.h"

namespace ads {

using namespace sim::meta;

// Only stores its arguments; nothing is loaded. The event handlers read these members when an
// event is processed, so a second Init also redirects the events of an ad that is already loading.
void FacebookBannerHandler::Init(std::string id, AdCallback didLoad, AdCallback didFail,
                                 AdCallback willLogImpression, AdCallback didClick) {
    BannerID = std::move(id);
    adViewDidLoad = std::move(didLoad);
    adViewDidFailWithError = std::move(didFail);
    adViewWillLogImpression = std::move(willLogImpression);
    adViewDidClick = std::move(didClick);
}

void FacebookBannerHandler::LoadAd() {
    // A reload releases the view being replaced here, since a banner, unlike the two full-screen
    // formats, has no close event in which to do it.
    if (adView) adView->Dispose();
    adView = AdView::Create(BannerID, AdSize::BANNER_HEIGHT_50);
    adView->Register(&gameObject());
    // The view stores the handlers that capture this sender, so a shared pointer in its place
    // would form a cycle and keep a replaced view alive.
    const AdSender sender(adView);
    // The check is made when the work runs, not when the event is raised. If LoadAd creates view A
    // and then view B, a load event of A that is drained afterwards finds B in adView and returns
    // without calling adViewDidLoad.
    adView->AdViewDidLoad = relay_.Bind([this, sender] {
        if (!sender.Is(adView)) return;
        engine::Log("Zorvik Banner loaded.");
        ads::Invoke(adViewDidLoad);
    });
    // The error text goes no further than the log, as the callback is invoked without arguments.
    adView->AdViewDidFailWithError = relay_.BindArgs<std::string>([this, sender](const std::string& error) {
        if (!sender.Is(adView)) return;
        engine::Log("Zorvik Banner failed to load with error: {}", error);
        ads::Invoke(adViewDidFailWithError);
    });
    adView->AdViewWillLogImpression = relay_.Bind([this, sender] {
        if (!sender.Is(adView)) return;
        engine::Log("Zorvik Banner logged impression.");
        ads::Invoke(adViewWillLogImpression);
    });
    adView->AdViewDidClick = relay_.Bind([this, sender] {
        if (!sender.Is(adView)) return;
        engine::Log("Zorvik Banner clicked.");
        ads::Invoke(adViewDidClick);
    });
    engine::Log("Zorvik Banner ad loading...");
    // Started last, so that no event of this load can arrive before its handler is assigned.
    adView->LoadAd();
}

// Shows whatever view is held without asking IsValid, and does nothing before the first LoadAd.
void FacebookBannerHandler::ShowAd() {
    if (adView) adView->Show(AdPosition::BOTTOM);
}

bool FacebookBannerHandler::IsValid() const { return adView && adView->IsValid(); }

// Disposes the view but keeps the pointer, so ShowAd and IsValid still reach the disposed view.
// Another banner needs a new LoadAd.
void FacebookBannerHandler::HideAd() {
    if (adView) adView->Dispose();
}

// Takes one callback more than the banner: didClose, which runs after the closed ad has been
// disposed.
void FacebookInterstitialHandler::Init(std::string id, AdCallback didLoad, AdCallback didFail,
                                       AdCallback willLogImpression, AdCallback didClick, AdCallback didClose) {
    InterstitialID = std::move(id);
    interstitialAdDidLoad = std::move(didLoad);
    interstitialAdDidFailWithError = std::move(didFail);
    interstitialAdWillLogImpression = std::move(willLogImpression);
    interstitialAdDidClick = std::move(didClick);
    interstitialAdDidClose = std::move(didClose);
}

void FacebookInterstitialHandler::LoadAd() {
    // The previous ad is not disposed here. When the reload comes from closing, the close handler
    // below has already done it.
    interstitialAd = InterstitialAd::Create(InterstitialID);
    interstitialAd->Register(&gameObject());
    const AdSender sender(interstitialAd);
    interstitialAd->InterstitialAdDidLoad = relay_.Bind([this, sender] {
        if (!sender.Is(interstitialAd)) return;
        engine::Log("Zorvik Interstitial ad loaded.");
        ads::Invoke(interstitialAdDidLoad);
    });
    interstitialAd->InterstitialAdDidFailWithError = relay_.BindArgs<std::string>([this, sender](const std::string& error) {
        if (!sender.Is(interstitialAd)) return;
        engine::Log("Zorvik Interstitial ad failed to load with error: {}", error);
        ads::Invoke(interstitialAdDidFailWithError);
    });
    interstitialAd->InterstitialAdWillLogImpression = relay_.Bind([this, sender] {
        if (!sender.Is(interstitialAd)) return;
        engine::Log("Zorvik Interstitial ad logged impression.");
        ads::Invoke(interstitialAdWillLogImpression);
    });
    interstitialAd->InterstitialAdDidClick = relay_.Bind([this, sender] {
        if (!sender.Is(interstitialAd)) return;
        engine::Log("Zorvik Interstitial ad clicked.");
        ads::Invoke(interstitialAdDidClick);
    });
    interstitialAd->InterstitialAdDidClose = relay_.Bind([this, sender] {
        if (!sender.Is(interstitialAd)) return;
        engine::Log("Zorvik Interstitial ad did close.");
        // Dispose has to come before the callback. FacebookInterstitialWorker answers the close
        // with LoadAd, which puts a new ad in interstitialAd, so in the opposite order the new ad
        // would be the one disposed.
        if (interstitialAd) interstitialAd->Dispose();
        ads::Invoke(interstitialAdDidClose);
    });
    engine::Log("Zorvik Interstitial ad loading...");
    interstitialAd->LoadAd();
}

void FacebookInterstitialHandler::ShowAd() {
    if (interstitialAd) interstitialAd->Show();
}

// False until the first LoadAd, and after that whatever the held ad reports.
bool FacebookInterstitialHandler::IsValid() const { return interstitialAd && interstitialAd->IsValid(); }

void FacebookRewardHandler::Init(std::string id, AdCallback didLoad, AdCallback didFail,
                                 AdCallback willLogImpression, AdCallback didClick, AdCallback didClose) {
    RewardedVideoID = std::move(id);
    rewardedVideoAdDidLoad = std::move(didLoad);
    rewardedVideoAdDidFailWithError = std::move(didFail);
    rewardedVideoAdWillLogImpression = std::move(willLogImpression);
    rewardedVideoAdDidClick = std::move(didClick);
    rewardedVideoAdDidClose = std::move(didClose);
}

// Follows the same sequence as the interstitial. No event for an earned reward is hooked up, so
// closing is the only sign of an ended video that reaches the worker.
void FacebookRewardHandler::LoadAd() {
    rewardedVideoAd = RewardedVideoAd::Create(RewardedVideoID);
    rewardedVideoAd->Register(&gameObject());
    const AdSender sender(rewardedVideoAd);
    rewardedVideoAd->RewardedVideoAdDidLoad = relay_.Bind([this, sender] {
        if (!sender.Is(rewardedVideoAd)) return;
        engine::Log("Zorvik RewardedVideo ad loaded.");
        ads::Invoke(rewardedVideoAdDidLoad);
    });
    rewardedVideoAd->RewardedVideoAdDidFailWithError = relay_.BindArgs<std::string>([this, sender](const std::string& error) {
        if (!sender.Is(rewardedVideoAd)) return;
        engine::Log("Zorvik RewardedVideo ad failed to load with error: {}", error);
        ads::Invoke(rewardedVideoAdDidFailWithError);
    });
    rewardedVideoAd->RewardedVideoAdWillLogImpression = relay_.Bind([this, sender] {
        if (!sender.Is(rewardedVideoAd)) return;
        engine::Log("Zorvik RewardedVideo ad logged impression.");
        ads::Invoke(rewardedVideoAdWillLogImpression);
    });
    rewardedVideoAd->RewardedVideoAdDidClick = relay_.Bind([this, sender] {
        if (!sender.Is(rewardedVideoAd)) return;
        engine::Log("Zorvik RewardedVideo ad clicked.");
        ads::Invoke(rewardedVideoAdDidClick);
    });
    rewardedVideoAd->RewardedVideoAdDidClose = relay_.Bind([this, sender] {
        if (!sender.Is(rewardedVideoAd)) return;
        engine::Log("Zorvik Rewarded video ad did close.");
        // Disposed before the callback for the same reason as the interstitial:
        // FacebookRewardWorker starts the next load inside it, and that replaces rewardedVideoAd.
        if (rewardedVideoAd) rewardedVideoAd->Dispose();
        ads::Invoke(rewardedVideoAdDidClose);
    });
    engine::Log("Zorvik RewardedVideo ad loading...");
    rewardedVideoAd->LoadAd();
}

void FacebookRewardHandler::ShowAd() {
    if (rewardedVideoAd) rewardedVideoAd->Show();
}

bool FacebookRewardHandler::IsValid() const { return rewardedVideoAd && rewardedVideoAd->IsValid(); }

}  // namespace ads
