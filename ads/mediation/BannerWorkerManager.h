#pragma once
#include "ads/mediation/WorkerBases.h"
#include "ads/mediation/WorkerManager.h"

namespace ads {

// Weighted mediation of banners; remembers the network last asked to show for HideAd.
class BannerWorkerManager : public WorkerManager<BannerWorkerBase> {
public:
    BannerWorkerManager(const AdsDataIDManager& config, FacebookBannerHandler* handler);

    void ShowAd();
    void ShowAd(AdsPlatform platform, AdCallback failCallback);
    void HideAd();

    AdsPlatform CurrentAdsPlatform() const { return currentAdsPlatform; }

private:
    AdsPlatform currentAdsPlatform = AdsPlatform::None;
};

}  // namespace ads
