#pragma once
#include "ads/mediation/WorkState.h"

#include <functional>

namespace ads {

// An argument-less callback that may be absent (empty); absent callbacks are skipped.
using AdCallback = std::function<void()>;

// Runs callback when it is set.
inline void Invoke(const AdCallback& callback) {
    if (callback) callback();
}

// One network's banner, as the banner manager sees it. Workers load in their constructor
// and change workState on the main thread only.
class BannerWorkerBase {
public:
    virtual ~BannerWorkerBase() = default;
    virtual void ShowAd() {}
    virtual void HideAd() {}
    virtual WorkState GetWorkState() { return workState; }

protected:
    WorkState workState = WorkState::Loading;
};

class InterstitialWorkerBase {
public:
    virtual ~InterstitialWorkerBase() = default;
    virtual void ShowAd() {}
    virtual WorkState GetWorkState() { return workState; }

protected:
    WorkState workState = WorkState::Loading;
};

class RewardWorkerBase {
public:
    virtual ~RewardWorkerBase() = default;
    virtual void ShowAd([[maybe_unused]] AdCallback successCallback, [[maybe_unused]] AdCallback failCallback) {}
    virtual WorkState GetWorkState() { return workState; }

protected:
    WorkState workState = WorkState::Loading;
    AdCallback rewardAdsSuccessCallback;
    AdCallback rewardAdsFailCallback;
};

}  // namespace ads
