/*
 * Adds two ways of showing to the shared worker table: a weighted draw, or a network named by the
 * caller.
 */
#pragma once
#include "ads/mediation/WorkerBases.h"
#include "ads/mediation/WorkerManager.h"

namespace ads {

// Weighted mediation of interstitials.
class InterstitialWorkerManager : public WorkerManager<InterstitialWorkerBase> {
public:
    InterstitialWorkerManager(const AdsDataIDManager& config, FacebookInterstitialHandler* handler);

    void ShowAd();
    void ShowAd(AdsPlatform platform, AdCallback failCallback);
};

}  // namespace ads
