/*
 * Declares the workers that forward the common show, hide and state calls to the handler of their
 * ad format. Constructing one with a handler already starts a load.
 */
#pragma once
#include "ads/adapters/FacebookHandlers.h"
#include "ads/mediation/MainThreadRelay.h"
#include "ads/mediation/WorkerBases.h"
#include "engine/core/Object.h"

#include <string>

namespace ads {

// The Meta workers reach their SDK through a scene handler; without one they log and stay inert.
class FacebookBannerWorker : public BannerWorkerBase {
public:
    // The worker's Init overwrites the handler's id and callbacks, so a handler can serve only one
    // worker at a time.
    FacebookBannerWorker(std::string unit, FacebookBannerHandler* handler);
    void ShowAd() override;
    void HideAd() override;
    WorkState GetWorkState() override;

private:
    void LoadAd();
    bool HasHandler() const;
    MainThreadRelay relay_;
    engine::Ref<FacebookBannerHandler> facebookBannerHandler;
};

class FacebookInterstitialWorker : public InterstitialWorkerBase {
public:
    FacebookInterstitialWorker(std::string unit, FacebookInterstitialHandler* handler);
    // GetWorkState is not overridden here, unlike in the other two workers, so this one does not
    // poll its handler.
    void ShowAd() override;

private:
    void LoadAd();
    bool HasHandler() const;
    MainThreadRelay relay_;
    engine::Ref<FacebookInterstitialHandler> facebookInterstitialHandler;
};

class FacebookRewardWorker : public RewardWorkerBase {
public:
    FacebookRewardWorker(std::string unit, FacebookRewardHandler* handler);
    void ShowAd(AdCallback successCallback, AdCallback failCallback) override;
    WorkState GetWorkState() override;

private:
    // Private because the worker decides when to load: at construction and after each close.
    void LoadAd();
    bool HasHandler() const;
    MainThreadRelay relay_;
    engine::Ref<FacebookRewardHandler> facebookRewardHandler;
};

}  // namespace ads
