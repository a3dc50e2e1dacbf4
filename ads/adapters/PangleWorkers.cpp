/*
 * Keeps one Pangle ad per format in stock: a worker loads in its constructor, tracks the result in
 * workState and loads again once the ad has been used. For banners and interstitials the trigger
 * is dismissal, for rewarded ads it is the reward outcome. Each load builds a new controller in a
 * static slot, so all workers of one class share that slot and the latest load owns it.
 */
#include "ads/adapters/PangleWorkers.h"

namespace ads {

using namespace sim::pangle;

// Being static, a controller can outlive the worker that made it. Its callbacks capture that
// worker's this, which is why they are wrapped in relay_.Guard.
std::unique_ptr<pangle::BannerController> PangleBannerWorker::_bannerController;
std::unique_ptr<pangle::InterstitialAdController> PangleInterstitialWorker::_interstitialAdController;
std::unique_ptr<pangle::RewardController> PangleRewardWorker::_rewardAdController;

PangleBannerWorker::PangleBannerWorker(std::string unit) : Banner320X50SlotId(std::move(unit)) { LoadAd(); }

void PangleBannerWorker::LoadAd() {
    // The controller has no destructor that calls Destroy, so overwriting the slot without this
    // step would drop the old ad undestroyed.
    if (_bannerController) _bannerController->DestroyBanner();
    _bannerController = std::make_unique<pangle::BannerController>(
        Banner320X50SlotId, PAGBannerSize{320, 50}, relay_.Guard([this] { workState = WorkState::LoadSuccess; }),
        relay_.Guard([this] { workState = WorkState::LoadFail; }), nullptr, relay_.Guard([this] { LoadAd(); }));
    _bannerController->SetBannerPosition(PAGBannerPosition::Bottom);
    _bannerController->LoadBanner();
    workState = WorkState::Loading;
}

void PangleBannerWorker::ShowAd() {
    if (_bannerController) _bannerController->ShowBanner();
}

// A hidden banner is loaded anew at once and waits, not shown, for the next ShowAd.
void PangleBannerWorker::HideAd() {
    if (_bannerController) _bannerController->DestroyBanner();
    LoadAd();
}

PangleInterstitialWorker::PangleInterstitialWorker(std::string unit) : InterstitialSlotId(std::move(unit)) { LoadAd(); }

// Also runs as the dismissed callback, so closing one interstitial moves workState back to Loading
// and requests the next.
void PangleInterstitialWorker::LoadAd() {
    if (_interstitialAdController) _interstitialAdController->DestroyInterstitialAd();
    _interstitialAdController = std::make_unique<pangle::InterstitialAdController>(
        InterstitialSlotId, relay_.Guard([this] { workState = WorkState::LoadSuccess; }),
        relay_.Guard([this] { workState = WorkState::LoadFail; }), nullptr, relay_.Guard([this] { LoadAd(); }));
    _interstitialAdController->LoadInterstitialAd();
    workState = WorkState::Loading;
}

void PangleInterstitialWorker::ShowAd() {
    if (_interstitialAdController) _interstitialAdController->ShowInterstitialAd();
}

PangleRewardWorker::PangleRewardWorker(std::string unit) : RewardedSlotId(std::move(unit)) { LoadAd(); }

void PangleRewardWorker::LoadAd() {
    // A new ad starts with no callbacks, so those of an earlier show can't be run by it.
    rewardAdsSuccessCallback = nullptr;
    rewardAdsFailCallback = nullptr;
    if (_rewardAdController) _rewardAdController->DestroyRewardAd();
    _rewardAdController = std::make_unique<pangle::RewardController>(
        RewardedSlotId, relay_.Guard([this] { workState = WorkState::LoadSuccess; }),
        relay_.Guard([this] { workState = WorkState::LoadFail; }),
        relay_.Guard([this] {
            // Must come before LoadAd, which clears both callbacks. After ShowAd(a, b), an earned
            // reward runs a, then a and b are dropped and workState returns to Loading.
            ads::Invoke(rewardAdsSuccessCallback);
            LoadAd();
        }),
        relay_.Guard([this] {
            ads::Invoke(rewardAdsFailCallback);
            LoadAd();
        }));
    _rewardAdController->LoadRewardAd();
    workState = WorkState::Loading;
}

// Dismissal alone does not reload: the used ad keeps answering LoadSuccess.
void PangleRewardWorker::ShowAd(AdCallback successCallback, AdCallback failCallback) {
    // Both are stored before the show starts, so they are in place for any outcome it raises.
    rewardAdsSuccessCallback = std::move(successCallback);
    rewardAdsFailCallback = std::move(failCallback);
    if (_rewardAdController && _rewardAdController->HasAd()) _rewardAdController->ShowRewardAd();
}

}  // namespace ads
