/*
 * Gives each Meta ad format a worker that keeps an ad loaded through a scene handler. The
 * constructor passes the handler its callbacks and starts the first load; later loads follow a
 * click on the banner or the closing of a full-screen ad. Banner and reward workers work out their
 * state from the handler at each query, while the interstitial's state is set by events.
 */
#include "ads/adapters/FacebookWorkers.h"

#include "engine/core/Log.h"

namespace ads {

FacebookBannerWorker::FacebookBannerWorker(std::string unit, FacebookBannerHandler* handler)
    : facebookBannerHandler(handler) {
    if (!HasHandler()) return;
    // The arguments follow Init's order: loaded, failed, impression, clicked. Impressions are not
    // followed, and a click loads a new banner.
    facebookBannerHandler->Init(std::move(unit),
                                relay_.Guard([this] { workState = WorkState::LoadSuccess; }),
                                relay_.Guard([this] { workState = WorkState::LoadFail; }),
                                nullptr,
                                relay_.Guard([this] { LoadAd(); }));
    // Has to follow Init, or the handler would load without this worker's placement id and
    // callbacks.
    LoadAd();
}

// Logs at each failed check, so repeated state queries without a handler repeat the line.
bool FacebookBannerWorker::HasHandler() const {
    if (!facebookBannerHandler) engine::Log("Zorvik Error:facebookBannerHandler is null!");
    return bool(facebookBannerHandler);
}

void FacebookBannerWorker::LoadAd() {
    if (!HasHandler()) return;
    workState = WorkState::Loading;
    facebookBannerHandler->LoadAd();
}

// Overwrites what LoadAd and the events stored. Loading is never returned from here: a banner that
// is not valid yet reads as LoadFail.
WorkState FacebookBannerWorker::GetWorkState() {
    workState = WorkState::LoadFail;
    if (HasHandler()) workState = facebookBannerHandler->IsValid() ? WorkState::LoadSuccess : WorkState::LoadFail;
    return workState;
}

void FacebookBannerWorker::ShowAd() {
    if (HasHandler()) facebookBannerHandler->ShowAd();
}

// The disposed view stays invalid until a click reloads it.
void FacebookBannerWorker::HideAd() {
    if (HasHandler()) facebookBannerHandler->HideAd();
}

FacebookInterstitialWorker::FacebookInterstitialWorker(std::string unit, FacebookInterstitialHandler* handler)
    : facebookInterstitialHandler(handler) {
    if (!HasHandler()) return;
    // The two nulls stand for impression and click; closing is what starts the next load here.
    facebookInterstitialHandler->Init(std::move(unit),
                                      relay_.Guard([this] { workState = WorkState::LoadSuccess; }),
                                      relay_.Guard([this] { workState = WorkState::LoadFail; }),
                                      nullptr, nullptr,
                                      relay_.Guard([this] { LoadAd(); }));
    LoadAd();
}

bool FacebookInterstitialWorker::HasHandler() const {
    if (!facebookInterstitialHandler) engine::Log("Zorvik Error:facebookInterstitialHandler is null!");
    return bool(facebookInterstitialHandler);
}

void FacebookInterstitialWorker::LoadAd() {
    if (!HasHandler()) return;
    workState = WorkState::Loading;
    facebookInterstitialHandler->LoadAd();
}

void FacebookInterstitialWorker::ShowAd() {
    if (HasHandler()) facebookInterstitialHandler->ShowAd();
}

FacebookRewardWorker::FacebookRewardWorker(std::string unit, FacebookRewardHandler* handler)
    : facebookRewardHandler(handler) {
    if (!HasHandler()) return;
    // The state comes from the poll alone; closing counts as completion.
    facebookRewardHandler->Init(std::move(unit), nullptr, nullptr, nullptr, nullptr, relay_.Guard([this] {
        // The handler has disposed the closed ad by now. Loading first means the success callback
        // runs with the next request already started.
        LoadAd();
        Invoke(rewardAdsSuccessCallback);
    }));
    LoadAd();
}

bool FacebookRewardWorker::HasHandler() const {
    if (!facebookRewardHandler) engine::Log("Zorvik Error:facebookRewardHandler is null!");
    return bool(facebookRewardHandler);
}

void FacebookRewardWorker::LoadAd() {
    if (!HasHandler()) return;
    workState = WorkState::Loading;
    facebookRewardHandler->LoadAd();
}

WorkState FacebookRewardWorker::GetWorkState() {
    workState = WorkState::LoadFail;
    if (HasHandler() && facebookRewardHandler->IsValid()) workState = WorkState::LoadSuccess;
    return workState;
}

// The old callbacks are cleared before the handler check, so a missing handler cannot leave an
// earlier show's pair behind. The new pair is stored before the show, ready for the close event.
void FacebookRewardWorker::ShowAd(AdCallback successCallback, AdCallback failCallback) {
    rewardAdsSuccessCallback = nullptr;
    rewardAdsFailCallback = nullptr;
    if (!HasHandler()) return;
    rewardAdsSuccessCallback = std::move(successCallback);
    rewardAdsFailCallback = std::move(failCallback);
    facebookRewardHandler->ShowAd();
}

}  // namespace ads
