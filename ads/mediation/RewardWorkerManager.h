#pragma once
#include "ads/mediation/WorkerBases.h"
#include "ads/mediation/WorkerManager.h"

namespace ads {

// Weighted mediation of rewarded videos. The chosen worker gets the caller's success
// callback, guarded so that it runs at most once per show, and no failure callback.
class RewardWorkerManager : public WorkerManager<RewardWorkerBase> {
public:
    RewardWorkerManager(const AdsDataIDManager& config, FacebookRewardHandler* handler);

    // failCallback runs (at once) only when no network has a video loaded.
    void ShowAd(AdCallback successCallback, AdCallback failCallback);
    void ShowAd(AdsPlatform platform, AdCallback successCallback, AdCallback failCallback);
};

}  // namespace ads
