#pragma once
#include "ads/mediation/MainThreadRelay.h"
#include "ads/mediation/WorkerBases.h"
#include "ads/networks/UnityAdvertisement.h"

#include <memory>
#include <string>

namespace ads {

class UnityBannerWorker : public BannerWorkerBase {
public:
    explicit UnityBannerWorker(std::string unit);
    void ShowAd() override;
    void HideAd() override;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::string _adUnitId;
};

// The interstitial and rewarded workers are the SDK's load and show listeners; the SDK is
// handed a relay that calls them on the main thread. A load result counts only for their own
// unit; the SDK drops the result of a load that a newer load of the unit has replaced.
class UnityInterstitialWorker : public InterstitialWorkerBase,
                                public sim::unity::IUnityAdsLoadListener,
                                public sim::unity::IUnityAdsShowListener {
public:
    explicit UnityInterstitialWorker(std::string unit);
    void ShowAd() override;
    WorkState GetWorkState() override;

    void OnUnityAdsAdLoaded(const std::string& adUnitId) override;
    void OnUnityAdsFailedToLoad(const std::string& adUnitId, sim::unity::UnityAdsLoadError error,
                                const std::string& message) override;
    void OnUnityAdsShowFailure(const std::string& adUnitId, sim::unity::UnityAdsShowError error,
                               const std::string& message) override;
    void OnUnityAdsShowStart(const std::string&) override {}
    void OnUnityAdsShowClick(const std::string&) override {}
    void OnUnityAdsShowComplete(const std::string& adUnitId, sim::unity::UnityAdsShowCompletionState state) override;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::shared_ptr<void> listener_;
    std::string _adUnitId;
};

class UnityRewardWorker : public RewardWorkerBase,
                          public sim::unity::IUnityAdsLoadListener,
                          public sim::unity::IUnityAdsShowListener {
public:
    explicit UnityRewardWorker(std::string unit);
    void ShowAd(AdCallback successCallback, AdCallback failCallback) override;

    void OnUnityAdsAdLoaded(const std::string& adUnitId) override;
    void OnUnityAdsFailedToLoad(const std::string& adUnitId, sim::unity::UnityAdsLoadError error,
                                const std::string& message) override;
    void OnUnityAdsShowFailure(const std::string& adUnitId, sim::unity::UnityAdsShowError error,
                               const std::string& message) override;
    void OnUnityAdsShowStart(const std::string&) override {}
    void OnUnityAdsShowClick(const std::string&) override {}
    void OnUnityAdsShowComplete(const std::string& adUnitId, sim::unity::UnityAdsShowCompletionState state) override;

private:
    void LoadAd();
    MainThreadRelay relay_;
    std::shared_ptr<void> listener_;
    std::string _androidAdUnitId;
    std::string _adUnitId;
};

}  // namespace ads
