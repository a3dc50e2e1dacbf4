/*
 * Builds the interstitial workers and forwards each show to one of them, picked by weight or named
 * by the caller. Both paths poll the workers first, so an ad that finished loading since the last
 * request already counts. No choice is remembered between shows.
 */
#include "ads/mediation/InterstitialWorkerManager.h"

namespace ads {
namespace {
const MediationTexts kTexts{
    "Zorvik interstitialWorkerBase,Platform:{0} ,State:{1}",
    "Zorvik Error: interstitialWorkers.Count<=0 ! or successLoadAdsPlatforms.Count<=0!",
    "Zorvik Insert successLoadAdsPlatforms.Count:{0},successLoadAdsPlatformsAsWeights0.Count:{1}",
    "Zorvik Error: The interstitialWorkerBase is Null!",
    "Zorvik The interstitialWorkerBase is Null!",
};
}  // namespace

InterstitialWorkerManager::InterstitialWorkerManager(const AdsDataIDManager& config,
                                                     FacebookInterstitialHandler* handler)
    : WorkerManager(config, kTexts) {
    CreateWorkers(config, handler, &NetworkBinding::interstitial,
                  {{AdsPlatform::Unity, config.UnityInterstitialID},
                   {AdsPlatform::Google, config.GoogleInterstitialID},
                   {AdsPlatform::FaceBook, config.FacebookInterstitialID},
                   {AdsPlatform::Pangle, config.PangleInterstitialID}});
}

void InterstitialWorkerManager::ShowAd() {
    // DrawForShow has already logged the reason when worker is null, so the request simply ends
    // here.
    if (InterstitialWorkerBase* worker = DrawForShow().worker) worker->ShowAd();
}

void InterstitialWorkerManager::ShowAd(AdsPlatform platform, AdCallback failCallback) {
    // The callback runs before ShowAd returns, and an empty one is skipped.
    if (InterstitialWorkerBase* worker = TargetForShow(platform)) worker->ShowAd();
    else Invoke(failCallback);
}

}  // namespace ads
