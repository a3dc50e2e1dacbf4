#pragma once
#include "ads/MainThreadRelay.h"
#include "ads/WorkerBases.h"
#include "ads/networks/GoogleMobileAds.h"

#include <memory>
#include <string>

namespace ads {

class GoogleBannerWorker : public BannerWorkerBase {
public:
    explicit GoogleBannerWorker(std::string unit);
    void ShowAd() override;
    void HideAd() override;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::shared_ptr<sim::google::BannerView> bannerView;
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
    std::string adUnitId;
};

}  // namespace ads
