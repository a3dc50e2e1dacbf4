/*
 * Drives Unity banner, interstitial and rewarded ads through the static Advertisement interface,
 * using the ad unit id to tell ads apart. Each worker loads in its constructor and records load
 * results in workState. The banner passes fresh callbacks with each load, while the other two keep
 * one ListenerRelay and hand it to both Load and Show. Every listener event thus passes through
 * the relay before it reaches a worker method, and the end of a show requests the next ad.
 */
#include "ads/adapters/UnityWorkers.h"

#include "engine/core/Log.h"

namespace ads {

using namespace sim::unity;

namespace {

// Calls a worker's listener methods on the main thread, unless the worker has gone.
class ListenerRelay : public IUnityAdsLoadListener, public IUnityAdsShowListener {
public:
    // Works for any class with these OnUnityAds methods, so the interstitial and reward workers
    // share it. The worker is held by reference and not owned; its own relay is what stops calls
    // once it is gone.
    template <class Worker>
    ListenerRelay(const MainThreadRelay& relay, Worker& worker)
        : loaded_(relay.BindArgs<std::string>([&worker](const std::string& id) { worker.OnUnityAdsAdLoaded(id); })),
          failedToLoad_(relay.BindArgs<std::string, UnityAdsLoadError, std::string>(
              [&worker](const std::string& id, UnityAdsLoadError e, const std::string& m) {
                  worker.OnUnityAdsFailedToLoad(id, e, m);
              })),
          showFailed_(relay.BindArgs<std::string, UnityAdsShowError, std::string>(
              [&worker](const std::string& id, UnityAdsShowError e, const std::string& m) {
                  worker.OnUnityAdsShowFailure(id, e, m);
              })),
          started_(relay.BindArgs<std::string>([&worker](const std::string& id) { worker.OnUnityAdsShowStart(id); })),
          clicked_(relay.BindArgs<std::string>([&worker](const std::string& id) { worker.OnUnityAdsShowClick(id); })),
          completed_(relay.BindArgs<std::string, UnityAdsShowCompletionState>(
              [&worker](const std::string& id, UnityAdsShowCompletionState s) { worker.OnUnityAdsShowComplete(id, s); })) {}

    // The overrides only forward to the wrapped functions, so none of them touches worker state on
    // the thread the SDK calls from.
    void OnUnityAdsAdLoaded(const std::string& id) override { loaded_(id); }
    void OnUnityAdsFailedToLoad(const std::string& id, UnityAdsLoadError e, const std::string& m) override {
        failedToLoad_(id, e, m);
    }
    void OnUnityAdsShowFailure(const std::string& id, UnityAdsShowError e, const std::string& m) override {
        showFailed_(id, e, m);
    }
    void OnUnityAdsShowStart(const std::string& id) override { started_(id); }
    void OnUnityAdsShowClick(const std::string& id) override { clicked_(id); }
    void OnUnityAdsShowComplete(const std::string& id, UnityAdsShowCompletionState s) override { completed_(id, s); }

private:
    // Strings are taken by value, so a wrapped call has its own copy and doesn't lean on the
    // reference the SDK passed in.
    std::function<void(std::string)> loaded_;
    std::function<void(std::string, UnityAdsLoadError, std::string)> failedToLoad_;
    std::function<void(std::string, UnityAdsShowError, std::string)> showFailed_;
    std::function<void(std::string)> started_, clicked_;
    std::function<void(std::string, UnityAdsShowCompletionState)> completed_;
};

// The workers hold their listener as shared_ptr<void> because ListenerRelay is local to this file.
// The cast is unchecked: it is valid only because listener_ is always filled by
// make_shared<ListenerRelay>. The result shares ownership with listener_, so the object lives as
// long as either holder.
std::shared_ptr<ListenerRelay> Listener(const std::shared_ptr<void>& listener) {
    return std::static_pointer_cast<ListenerRelay>(listener);
}

}  // namespace

UnityBannerWorker::UnityBannerWorker(std::string unit) : _adUnitId(std::move(unit)) { LoadAd(); }

void UnityBannerWorker::LoadAd() {
    Advertisement::Banner::SetPosition(BannerPosition::BOTTOM_CENTER);
    BannerLoadOptions options;
    // This callback brings no unit id, so unlike the listener methods below there is nothing to
    // compare.
    options.loadCallback = relay_.Bind([this] {
        engine::Log("Kivroz UnityAds Banner loaded Success!");
        workState = WorkState::LoadSuccess;
    });
    options.errorCallback = relay_.BindArgs<std::string>([this](const std::string& message) {
        engine::Log("Kivroz UnityAds Banner Error: {}", message);
        workState = WorkState::LoadFail;
    });
    Advertisement::Banner::Load(_adUnitId, std::move(options));
    workState = WorkState::Loading;
}

// The three option callbacks are empty, so what happens to a banner on screen never changes
// workState.
void UnityBannerWorker::ShowAd() { Advertisement::Banner::Show(_adUnitId, BannerOptions{[] {}, [] {}, [] {}}); }

// Only hides: unlike PangleBannerWorker::HideAd it requests no new ad and leaves workState as it
// was.
void UnityBannerWorker::HideAd() { Advertisement::Banner::Hide(); }

// The listener is built from relay_, so relay_ must be initialized before listener_; members
// initialize in declaration order, whatever the order written here. LoadAd comes last because it
// needs both the listener and the unit id.
UnityInterstitialWorker::UnityInterstitialWorker(std::string unit)
    : listener_(std::make_shared<ListenerRelay>(relay_, *this)), _adUnitId(std::move(unit)) {
    LoadAd();
}

void UnityInterstitialWorker::LoadAd() {
    engine::Log("UnityInterstitial Loading Ad: {}", _adUnitId);
    // Set before the request, so a result that arrives during Load is not overwritten with
    // Loading.
    workState = WorkState::Loading;
    Advertisement::Load(_adUnitId, Listener(listener_));
}

// Answers LoadSuccess as soon as the SDK is up, whether or not an ad has loaded.
WorkState UnityInterstitialWorker::GetWorkState() {
    // The answer is stored as well as returned: once isInitialized is true, a Loading or LoadFail
    // state is replaced by LoadSuccess.
    if (Advertisement::isInitialized()) workState = WorkState::LoadSuccess;
    return workState;
}

void UnityInterstitialWorker::ShowAd() {
    engine::Log("Showing Ad: {}", _adUnitId);
    // Show gets the same listener as Load, which is how the end of this show comes back to
    // OnUnityAdsShowComplete.
    Advertisement::Show(_adUnitId, Listener(listener_));
}

void UnityInterstitialWorker::OnUnityAdsAdLoaded(const std::string& adUnitId) {
    // Only a result for this worker's own unit may change workState: a worker for "inter" ignores
    // a load reported for "reward".
    if (adUnitId != _adUnitId) return;
    engine::Log("Zorvik UnityInterstitialAdsAdLoadSeccess!!");
    workState = WorkState::LoadSuccess;
}

void UnityInterstitialWorker::OnUnityAdsFailedToLoad(const std::string& adUnitId, UnityAdsLoadError error,
                                                     const std::string& message) {
    if (adUnitId != _adUnitId) return;
    engine::Log("Error loading Ad Unit: {} - {} - {}", _adUnitId, ToString(error), message);
    workState = WorkState::LoadFail;
}

void UnityInterstitialWorker::OnUnityAdsShowFailure(const std::string&, UnityAdsShowError error,
                                                    const std::string& message) {
    engine::Log("Error showing Ad Unit {}: {} - {}", _adUnitId, ToString(error), message);
}

// Neither argument is used: watched to the end or skipped, the ad is spent, so the next one is
// requested.
void UnityInterstitialWorker::OnUnityAdsShowComplete(const std::string&, UnityAdsShowCompletionState) { LoadAd(); }

// The id is copied into _androidAdUnitId before it is moved into _adUnitId. This holds only while
// _androidAdUnitId is declared first; in the other order it would copy a moved-from string.
UnityRewardWorker::UnityRewardWorker(std::string unit)
    : listener_(std::make_shared<ListenerRelay>(relay_, *this)), _androidAdUnitId(unit), _adUnitId(std::move(unit)) {
    LoadAd();
}

void UnityRewardWorker::LoadAd() {
    engine::Log("UnityReward Loading Ad: {}", _adUnitId);
    // As in the interstitial worker, the state changes before the request goes out.
    workState = WorkState::Loading;
    Advertisement::Load(_adUnitId, Listener(listener_));
}

void UnityRewardWorker::ShowAd(AdCallback successCallback, AdCallback failCallback) {
    // Each show replaces both callbacks, and they are set before Show so that an immediate failure
    // finds the right one. LoadAd leaves them alone, unlike PangleRewardWorker::LoadAd.
    rewardAdsSuccessCallback = std::move(successCallback);
    rewardAdsFailCallback = std::move(failCallback);
    Advertisement::Show(_adUnitId, Listener(listener_));
}

void UnityRewardWorker::OnUnityAdsAdLoaded(const std::string& adUnitId) {
    if (adUnitId != _adUnitId) return;
    engine::Log("Zorvik UnityRewardAdsAdLoadSeccess!!");
    workState = WorkState::LoadSuccess;
}

// A failed load is visible only through LoadFail; the fail callback is kept for failed shows.
void UnityRewardWorker::OnUnityAdsFailedToLoad(const std::string& adUnitId, UnityAdsLoadError error,
                                               const std::string& message) {
    if (adUnitId != _adUnitId) return;
    engine::Log("Error loading Ad Unit {}: {} - {}", _adUnitId, ToString(error), message);
    workState = WorkState::LoadFail;
}

// The unit id is not compared here, so any show failure this listener receives runs the fail
// callback.
void UnityRewardWorker::OnUnityAdsShowFailure(const std::string&, UnityAdsShowError error, const std::string& message) {
    engine::Log("Error showing Ad Unit {}: {} - {}", _adUnitId, ToString(error), message);
    ads::Invoke(rewardAdsFailCallback);
}

// A skipped video rewards nothing; a completion for another unit neither.
void UnityRewardWorker::OnUnityAdsShowComplete(const std::string& adUnitId, UnityAdsShowCompletionState state) {
    // Both tests must pass before the reward is granted. For unit "rv", ("rv", COMPLETED) runs the
    // success callback, while ("other", COMPLETED) or another state runs neither callback, since
    // the fail callback is run only by OnUnityAdsShowFailure.
    if (adUnitId == _adUnitId && state == UnityAdsShowCompletionState::COMPLETED) {
        engine::Log("Unity Ads Rewarded Ad Completed");
        ads::Invoke(rewardAdsSuccessCallback);
        LoadAd();
    }
    LoadAd();
}

}  // namespace ads
