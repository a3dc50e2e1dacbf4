/*
 * Declares banner, interstitial and reward workers whose constructors take no ad unit, so the
 * generic binding in NetworkAdapters.cpp builds them with no arguments.
 */
#pragma once
#include "ads/mediation/MainThreadRelay.h"
#include "ads/mediation/WorkerBases.h"

namespace ads {

// The ironSource workers use the SDK's app-level set-up (no unit) and its app-wide events.
class IronSourceBannerWorker : public BannerWorkerBase {
public:
    IronSourceBannerWorker();
    void ShowAd() override;
    void HideAd() override;

private:
    void LoadAd();
    MainThreadRelay relay_;
};

class IronSourceInterstitialWorker : public InterstitialWorkerBase {
public:
    IronSourceInterstitialWorker();
    void ShowAd() override;

private:
    void LoadAd();
    MainThreadRelay relay_;
};

class IronSourceRewardWorker : public RewardWorkerBase {
public:
    IronSourceRewardWorker();
    void ShowAd(AdCallback successCallback, AdCallback failCallback) override;
    // Of these workers only this one replaces the inherited state query.
    WorkState GetWorkState() override;

private:
    void LoadAd();
    MainThreadRelay relay_;
};

}  // namespace ads
