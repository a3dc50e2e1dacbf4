/*
 * Declares one controller per Pangle ad format, each split into construct, load, show and destroy
 * steps that the owner calls in that order. A callback may be null, in which case its event is
 * only logged. The Pangle workers use a controller for a single load and build a new one for the
 * next.
 */
#pragma once
#include "ads/mediation/MainThreadRelay.h"
#include "ads/mediation/WorkerBases.h"
#include "ads/networks/PangleSdk.h"

#include <memory>
#include <string>

// Names as generic as these are kept to Pangle by their namespace.
namespace ads::pangle {

// Own a Pangle ad and turn its events, on the main thread, into plain callbacks.
class BannerController {
public:
    BannerController(const std::string& slotId, sim::pangle::PAGBannerSize size, AdCallback loadSucceeded,
                     AdCallback loadFailed, AdCallback shown, AdCallback dismissed);
    void LoadBanner();
    void ShowBanner();
    void SetBannerPosition(sim::pangle::PAGBannerPosition position);
    void DestroyBanner();

private:
    // Declared before the ad, so on destruction the ad pointer is released while the relay still
    // exists.
    MainThreadRelay relay_;
    std::shared_ptr<sim::pangle::PAGBannerAd> bannerAd;
    sim::pangle::PAGBannerSize bannerSize;
};

class InterstitialAdController {
public:
    InterstitialAdController(const std::string& slotId, AdCallback loadSucceeded, AdCallback loadFailed,
                             AdCallback shown, AdCallback dismissed);
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();

private:
    MainThreadRelay relay_;
    std::shared_ptr<sim::pangle::PAGInterstitialAd> interstitialAd;
};

class RewardController {
public:
    RewardController(const std::string& slotId, AdCallback loadSucceeded, AdCallback loadFailed,
                     AdCallback earnedReward, AdCallback earnedRewardFailed);
    void LoadRewardAd();
    void ShowRewardAd();
    void DestroyRewardAd();
    // Tells whether an ad object exists, not whether it has loaded or can be shown.
    bool HasAd() const { return bool(rewardedAd); }

private:
    MainThreadRelay relay_;
    std::shared_ptr<sim::pangle::PAGRewardedAd> rewardedAd;
};

}  // namespace ads::pangle
