/*
 * Serves a Unity Ads style static interface from simulated ads, with one UnitAd per placement name
 * and a single BannerAd at a time. The ads live in UnityState, which belongs to the current Unity
 * network, so a rebuilt network starts with no ads. A call stores the listener or options first
 * and then drives the ad; the hooks read them later on the event thread and translate results into
 * Unity's enums. Each ad class guards what the two threads share with a mutex of its own.
 */
#include "ads/networks/UnityAdvertisement.h"

#include <cctype>
#include <map>

namespace ads::sim::unity {
namespace {

std::shared_ptr<SimulatedNetwork> Network() { return SimulatedNetworks::Get(AdsPlatform::Unity); }

// A unit's full-screen ad; the listeners are set on the main thread and read on the event thread.
class UnitAd : public SimulatedAd {
public:
    UnitAd(AdKind kind, const std::string& unit) : SimulatedAd(AdsPlatform::Unity, kind, unit) {}

    void SetLoadListener(std::shared_ptr<IUnityAdsLoadListener> listener) {
        std::lock_guard lock(mutex_);
        load_ = std::move(listener);
    }
    void SetShowListener(std::shared_ptr<IUnityAdsShowListener> listener) {
        std::lock_guard lock(mutex_);
        show_ = std::move(listener);
    }

private:
    // Returns a copy so that the listener is called with the mutex free; it may then call Load for
    // the same unit, which sets the listener again.
    std::shared_ptr<IUnityAdsLoadListener> LoadListener() const {
        std::lock_guard lock(mutex_);
        return load_;
    }
    std::shared_ptr<IUnityAdsShowListener> ShowListener() const {
        std::lock_guard lock(mutex_);
        return show_;
    }
    void OnLoaded() override {
        if (auto l = LoadListener()) l->OnUnityAdsAdLoaded(Unit());
    }
    void OnLoadFailed(const Failure& failure) override {
        // The base class reports two load failures: code 1 gives INITIALIZE_FAILED and code 3
        // gives NO_FILL.
        const auto error = failure.code == kNotStarted.code ? UnityAdsLoadError::INITIALIZE_FAILED : UnityAdsLoadError::NO_FILL;
        if (auto l = LoadListener()) l->OnUnityAdsFailedToLoad(Unit(), error, failure.message);
    }
    void OnShown() override {
        if (auto l = ShowListener()) l->OnUnityAdsShowStart(Unit());
    }
    void OnShowFailed(const Failure& failure) override {
        if (auto l = ShowListener()) l->OnUnityAdsShowFailure(Unit(), UnityAdsShowError::VIDEO_PLAYER_ERROR, failure.message);
    }
    void OnClicked() override {
        if (auto l = ShowListener()) l->OnUnityAdsShowClick(Unit());
    }
    void OnClosed(bool watched) override {
        // The reward hooks keep their empty defaults in this class, so this state is what a
        // listener has to decide a reward by.
        const auto state = watched ? UnityAdsShowCompletionState::COMPLETED : UnityAdsShowCompletionState::SKIPPED;
        if (auto l = ShowListener()) l->OnUnityAdsShowComplete(Unit(), state);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<IUnityAdsLoadListener> load_;
    std::shared_ptr<IUnityAdsShowListener> show_;
};

class BannerAd : public SimulatedAd {
public:
    BannerAd(const std::string& unit, BannerLoadOptions options)
        : SimulatedAd(AdsPlatform::Unity, AdKind::Banner, unit), load_(std::move(options)) {}

    void SetShowOptions(BannerOptions options) {
        std::lock_guard lock(mutex_);
        show_ = std::move(options);
    }
    void RaiseHidden() {
        // SimulatedAd has no hook for hiding, so the callback is queued directly. The cast holds
        // because RaiseLater hands back the very ad it was called on.
        RaiseLater([](SimulatedAd& ad) { Call(static_cast<BannerAd&>(ad).ShowOptions().hideCallback); });
    }

private:
    template <class F, class... Args>
    static void Call(const F& callback, const Args&... args) {
        if (callback) callback(args...);
    }
    BannerOptions ShowOptions() const {
        std::lock_guard lock(mutex_);
        return show_;
    }
    void OnLoaded() override { Call(load_.loadCallback); }
    void OnLoadFailed(const Failure& failure) override { Call(load_.errorCallback, failure.message); }
    void OnShown() override { Call(ShowOptions().showCallback); }
    void OnClicked() override { Call(ShowOptions().clickCallback); }

    // Fixed at construction and so read without the lock, unlike show_, which SetShowOptions
    // replaces.
    const BannerLoadOptions load_;
    mutable std::mutex mutex_;
    BannerOptions show_;
};

// Used from the main thread without a lock. Its ads hold the network that holds this state, a
// cycle that lasts until the network's Stop drops it.
struct UnityState {
    std::map<std::string, std::shared_ptr<UnitAd>> units;
    std::shared_ptr<BannerAd> banner;
    BannerPosition bannerPosition = BannerPosition::BOTTOM_CENTER;
};

std::shared_ptr<UnityState> State() { return Network()->Shared<UnityState>(); }

// Unity Ads units are plain names; the test-ad screen labels the ones named like rewarded units.
AdKind KindOfUnit(std::string unit) {
    // The cast matters: tolower is undefined for negative char values, which non-ASCII names can
    // hold. Rewarded_Android becomes rewarded_android and counts as Rewarded; Level_End is
    // Interstitial.
    for (char& c : unit) c = char(std::tolower((unsigned char)c));
    return unit.find("reward") != std::string::npos ? AdKind::Rewarded : AdKind::Interstitial;
}

}  // namespace

std::string_view ToString(UnityAdsInitializationError error) {
    switch (error) {
        case UnityAdsInitializationError::UNKNOWN: return "UNKNOWN";
        case UnityAdsInitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case UnityAdsInitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsInitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new one is left out.
    return "UNKNOWN";
}

std::string_view ToString(UnityAdsLoadError error) {
    switch (error) {
        case UnityAdsLoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
        case UnityAdsLoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case UnityAdsLoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsLoadError::NO_FILL: return "NO_FILL";
        case UnityAdsLoadError::TIMEOUT: return "TIMEOUT";
        case UnityAdsLoadError::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

std::string_view ToString(UnityAdsShowError error) {
    switch (error) {
        case UnityAdsShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case UnityAdsShowError::NOT_READY: return "NOT_READY";
        case UnityAdsShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
        case UnityAdsShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsShowError::NO_CONNECTION: return "NO_CONNECTION";
        case UnityAdsShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
        case UnityAdsShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case UnityAdsShowError::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

std::string_view ToString(UnityAdsShowCompletionState state) {
    switch (state) {
        case UnityAdsShowCompletionState::SKIPPED: return "SKIPPED";
        case UnityAdsShowCompletionState::COMPLETED: return "COMPLETED";
        case UnityAdsShowCompletionState::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

void Advertisement::Initialize(const std::string&, bool, std::shared_ptr<IUnityAdsInitializationListener> listener) {
    Network()->Start([listener = std::move(listener)](bool success) {
        if (!listener) return;
        if (success) listener->OnInitializationComplete();
        else listener->OnInitializationFailed(UnityAdsInitializationError::INTERNAL_ERROR, "Initialization failed.");
    });
}

bool Advertisement::isInitialized() { return Network()->Started(); }

void Advertisement::Load(const std::string& placementId, std::shared_ptr<IUnityAdsLoadListener> listener) {
    // Creates an empty slot for a new name. The reference stays valid after the temporary
    // shared_ptr is gone, because the network still holds the state and map elements do not move.
    auto& ad = State()->units[placementId];
    if (!ad) ad = std::make_shared<UnitAd>(KindOfUnit(placementId), placementId);
    ad->SetLoadListener(std::move(listener));
    ad->Load();
}

void Advertisement::Show(const std::string& placementId, std::shared_ptr<IUnityAdsShowListener> listener) {
    auto state = State();
    auto it = state->units.find(placementId);
    if (it != state->units.end()) {
        // Copied and not moved, since the failure path below needs it too. Set before Show, so
        // that OnShown and OnShowFailed find it.
        it->second->SetShowListener(listener);
        if (it->second->Show()) return;
    }
    const auto error = isInitialized() ? UnityAdsShowError::NOT_READY : UnityAdsShowError::NOT_INITIALIZED;
    const Failure& failure = isInitialized() ? SimulatedAd::kNotReady : SimulatedAd::kNotStarted;
    // The name was never loaded or Show answered false, so no hook reports this call; the failure
    // is queued on the network to arrive on the event thread like the others.
    Network()->Raise(0, [listener, placementId, error, message = failure.message] {
        if (listener) listener->OnUnityAdsShowFailure(placementId, error, message);
    });
}

void Advertisement::Banner::SetPosition(BannerPosition position) { State()->bannerPosition = position; }

void Advertisement::Banner::Load(const std::string& placementId, BannerLoadOptions options) {
    auto state = State();
    // Takes down and silences the old banner, even one of the same name, so its pending load
    // result cannot reach its callbacks.
    if (state->banner) state->banner->Destroy();
    state->banner = std::make_shared<BannerAd>(placementId, std::move(options));
    state->banner->Load();
}

void Advertisement::Banner::Show(const std::string& placementId, BannerOptions options) {
    auto state = State();
    // A show for a name other than the one last loaded is ignored without a callback.
    if (!state->banner || state->banner->Unit() != placementId) return;
    state->banner->SetShowOptions(std::move(options));
    state->banner->Show();
}

void Advertisement::Banner::Hide(bool destroy) {
    auto state = State();
    if (!state->banner) return;
    // Read before Hide, which turns Showing into Loaded; a banner that was not up gets no hide
    // callback.
    const bool wasShowing = state->banner->State() == AdState::Showing;
    state->banner->Hide();
    if (wasShowing) state->banner->RaiseHidden();
    if (destroy) state->banner->Destroy();
}

}  // namespace ads::sim::unity
