#pragma once
#include "ads/mediation/MainThreadRelay.h"
#include "ads/mediation/WorkerBases.h"
#include "ads/networks/GoogleMobileAds.h"

#include <memory>
#include <string>

namespace ads {

// Each load replaces the ad object; its load results count only while it is the current one,
// and show events only from the ad the worker put on screen.
class GoogleBannerWorker : public BannerWorkerBase {
public:
    explicit GoogleBannerWorker(std::string unit);
    void ShowAd() override;
    void HideAd() override;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::shared_ptr<sim::google::BannerView> bannerView;
    std::shared_ptr<sim::google::BannerView> shownView;  // opened and closed report on it
    std::string adUnitId;
};

class GoogleInterstitialWorker : public InterstitialWorkerBase {
public:
    explicit GoogleInterstitialWorker(std::string unit);
    void ShowAd() override;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::shared_ptr<sim::google::InterstitialAd> interstitial;
    std::shared_ptr<sim::google::InterstitialAd> shownAd;
    std::string adUnitId;
};

class GoogleRewardWorker : public RewardWorkerBase {
public:
    explicit GoogleRewardWorker(std::string unit);
    void ShowAd(AdCallback successCallback, AdCallback failCallback) override;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::shared_ptr<sim::google::RewardedAd> rewardedAd;
    std::shared_ptr<sim::google::RewardedAd> shownAd;  // still closes after the reload that follows its reward
    std::string adUnitId;
};

}  // namespace ads
