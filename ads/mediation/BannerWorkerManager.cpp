/*
 * Builds a banner worker for each switched-on network and passes a show to one the refreshed table
 * lists as loaded. Both ShowAd forms leave their choice in currentAdsPlatform, and HideAd depends
 * on it to find its worker.
 */
#include "ads/mediation/BannerWorkerManager.h"

namespace ads {
namespace {
const MediationTexts kTexts{
    "Zorvik currentBanner,Platform:{0} , State:{1}",
    "Zorvik Error: bannerWorkers.Count <= 0",
    "Zorvik Banner successLoadAdsPlatforms.Count:{0},successLoadAdsPlatformsAsWeights0.Count:{1}",
    "Zorvik Error: The currentBanner is Null!",
    "Zorvik The currentBannerWorker is Null!",
};
}  // namespace

BannerWorkerManager::BannerWorkerManager(const AdsDataIDManager& config, FacebookBannerHandler* handler)
    : WorkerManager(config, kTexts) {
    // IronSource has no entry here, so CreateWorkers gives its worker an empty unit string.
    CreateWorkers(config, handler, &NetworkBinding::banner,
                  {{AdsPlatform::Unity, config.UnityBannerID},
                   {AdsPlatform::Google, config.GoogleBannerID},
                   {AdsPlatform::FaceBook, config.FacebookBannerID},
                   {AdsPlatform::Pangle, config.PangleBannerID}});
}

void BannerWorkerManager::ShowAd() {
    const Pick pick = DrawForShow();
    if (pick.nothingLoaded) return;  // the current banner is kept
    currentAdsPlatform = pick.drawn;
    if (pick.worker) pick.worker->ShowAd();
}

void BannerWorkerManager::ShowAd(AdsPlatform platform, AdCallback failCallback) {
    // A failed targeted show leaves None here, whereas a weighted show with nothing loaded keeps
    // the earlier network.
    currentAdsPlatform = AdsPlatform::None;
    BannerWorkerBase* worker = TargetForShow(platform);
    if (!worker) {
        Invoke(failCallback);
        return;
    }
    currentAdsPlatform = platform;
    worker->ShowAd();
}

void BannerWorkerManager::HideAd() {
    // Uses the table as the last show request left it; hiding does not poll the workers.
    if (BannerWorkerBase* worker = GetLoaded(currentAdsPlatform)) worker->HideAd();
    else engine::Log("Zorvik The currentBanner is Null!");
}

}  // namespace ads
