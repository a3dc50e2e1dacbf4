/*
 * Declares one component per ad format, all built alike: Init stores the placement id and
 * callbacks, LoadAd makes the ad object, and its events travel through the relay to those
 * callbacks. Each component holds at most one ad object at a time, and the next LoadAd replaces
 * it.
 */
#pragma once
#include "ads/mediation/MainThreadRelay.h"
#include "ads/mediation/WorkerBases.h"
#include "ads/networks/AudienceNetwork.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace ads {

// Scene components that host the Meta Audience Network ads and hand their events, on the
// main thread, to the worker's callbacks; events of an ad object they no longer hold are dropped.
class FacebookBannerHandler : public engine::Component {
public:
    // The callbacks share one type, so two passed in the wrong order still compile.
    void Init(std::string id, AdCallback didLoad, AdCallback didFail, AdCallback willLogImpression, AdCallback didClick);
    void LoadAd();
    void ShowAd();
    bool IsValid() const;
    void HideAd();

    std::string BannerID = "YOUR_PLACEMENT_ID";

private:
    // Work posted through it captures the component's this pointer. The relay dies with the
    // component, which keeps queued work from running on a destroyed handler.
    MainThreadRelay relay_;
    // Also the identity that events are checked against; it stays set after HideAd disposes the
    // view.
    std::shared_ptr<sim::meta::AdView> adView;
    AdCallback adViewDidLoad, adViewDidFailWithError, adViewWillLogImpression, adViewDidClick;
};

class FacebookInterstitialHandler : public engine::Component {
public:
    void Init(std::string id, AdCallback didLoad, AdCallback didFail, AdCallback willLogImpression,
              AdCallback didClick, AdCallback didClose);
    void LoadAd();
    void ShowAd();
    bool IsValid() const;

    std::string InterstitialID;

private:
    MainThreadRelay relay_;
    std::shared_ptr<sim::meta::InterstitialAd> interstitialAd;
    AdCallback interstitialAdDidLoad, interstitialAdDidFailWithError, interstitialAdWillLogImpression,
        interstitialAdDidClick, interstitialAdDidClose;
};

class FacebookRewardHandler : public engine::Component {
public:
    void Init(std::string id, AdCallback didLoad, AdCallback didFail, AdCallback willLogImpression,
              AdCallback didClick, AdCallback didClose);
    void LoadAd();
    void ShowAd();
    bool IsValid() const;

    std::string RewardedVideoID;

private:
    MainThreadRelay relay_;
    std::shared_ptr<sim::meta::RewardedVideoAd> rewardedVideoAd;
    // There is no callback for an earned reward; closing is the last event passed on.
    AdCallback rewardedVideoAdDidLoad, rewardedVideoAdDidFailWithError, rewardedVideoAdWillLogImpression,
        rewardedVideoAdDidClick, rewardedVideoAdDidClose;
};

}  // namespace ads
