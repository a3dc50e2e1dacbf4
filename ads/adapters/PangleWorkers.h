#pragma once
#include "ads/adapters/PangleControllers.h"
#include "ads/mediation/MainThreadRelay.h"
#include "ads/mediation/WorkerBases.h"

#include <memory>
#include <string>

namespace ads {

// Each Pangle worker keeps its controller in a class-wide slot; a load destroys the ad of the
// controller already there and puts a fresh one in its place.
class PangleBannerWorker : public BannerWorkerBase {
public:
    explicit PangleBannerWorker(std::string unit);
    void ShowAd() override;
    void HideAd() override;

    static std::unique_ptr<pangle::BannerController> _bannerController;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::string Banner320X50SlotId;
};

class PangleInterstitialWorker : public InterstitialWorkerBase {
public:
    explicit PangleInterstitialWorker(std::string unit);
    void ShowAd() override;

    static std::unique_ptr<pangle::InterstitialAdController> _interstitialAdController;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::string InterstitialSlotId;
};

class PangleRewardWorker : public RewardWorkerBase {
public:
    explicit PangleRewardWorker(std::string unit);
    void ShowAd(AdCallback successCallback, AdCallback failCallback) override;

    static std::unique_ptr<pangle::RewardController> _rewardAdController;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::string RewardedSlotId;
};

}  // namespace ads
