/*
 * Offers banner, interstitial and rewarded ads whose outcomes reach the game through public event
 * members. A caller creates an ad, assigns its events, then calls LoadAd and later Show; the work
 * is done by SimulatedAd, which reports back through private hooks such as OnLoaded. Those hooks
 * do nothing but raise the matching event, so the mapping from outcome to event can be read off
 * the overrides.
 */
#pragma once
#include "ads/networks/SdkEvent.h"
#include "ads/networks/SimulatedAd.h"

#include <memory>
#include <string>

namespace engine { class GameObject; }

// The simulated Meta Audience Network SDK, shaped like its C# surface. Its callbacks are
// delegates (assigned, not added).
namespace ads::sim::meta {

enum class AdSize { BANNER_HEIGHT_50 };
enum class AdPosition { BOTTOM };

class AudienceNetworkAds {
public:
    // Starts at once, on the calling thread.
    static void Initialize();
    static bool IsInitialized();
};

// What the three ad objects share: registration with the scene object that delivers their
// callbacks, validity and disposal.
class MetaAd : public SimulatedAd {
public:
    using SimulatedAd::SimulatedAd;
    // The pointer is borrowed: it is only stored and handed back, never owned or dereferenced
    // here, and is null until Register is called.
    void Register(engine::GameObject* gameObject) { registeredWith_ = gameObject; }
    engine::GameObject* RegisteredWith() const { return registeredWith_; }
    // True says only that the load was requested; whether an ad was found arrives later through
    // the load hooks.
    bool LoadAd() {
        Load();
        return true;
    }
    bool IsValid() const;
    void Dispose() { Destroy(); }

private:
    engine::GameObject* registeredWith_ = nullptr;
};

class AdView : public MetaAd {
public:
    static std::shared_ptr<AdView> Create(const std::string& placementId, AdSize size);
    // The constructor is public because Create builds the object with std::make_shared, which
    // cannot reach a private one.
    AdView(const std::string& placementId, AdSize size);

    SdkEvent<> AdViewDidLoad;
    SdkEvent<std::string> AdViewDidFailWithError;
    SdkEvent<> AdViewWillLogImpression;
    SdkEvent<> AdViewDidClick;

    // The position is accepted to match the SDK's signature and has no effect.
    bool Show([[maybe_unused]] AdPosition position) { return SimulatedAd::Show(); }

    const AdSize size;

private:
    void OnLoaded() override { AdViewDidLoad.Raise(); }
    // Only the message is passed on; the failure's code is dropped.
    void OnLoadFailed(const Failure& failure) override { AdViewDidFailWithError.Raise(failure.message); }
    void OnShown() override { AdViewWillLogImpression.Raise(); }
    void OnClicked() override { AdViewDidClick.Raise(); }
};

class InterstitialAd : public MetaAd {
public:
    static std::shared_ptr<InterstitialAd> Create(const std::string& placementId);
    explicit InterstitialAd(const std::string& placementId);

    SdkEvent<> InterstitialAdDidLoad;
    SdkEvent<std::string> InterstitialAdDidFailWithError;
    SdkEvent<> InterstitialAdWillLogImpression;
    SdkEvent<> InterstitialAdDidClick;
    SdkEvent<> InterstitialAdDidClose;

    // The qualified name is needed: a plain Show() here would call itself without end.
    bool Show() { return SimulatedAd::Show(); }

private:
    void OnLoaded() override { InterstitialAdDidLoad.Raise(); }
    void OnLoadFailed(const Failure& failure) override { InterstitialAdDidFailWithError.Raise(failure.message); }
    void OnShown() override { InterstitialAdWillLogImpression.Raise(); }
    void OnClicked() override { InterstitialAdDidClick.Raise(); }
    void OnClosed(bool) override { InterstitialAdDidClose.Raise(); }
};

class RewardedVideoAd : public MetaAd {
public:
    static std::shared_ptr<RewardedVideoAd> Create(const std::string& placementId);
    explicit RewardedVideoAd(const std::string& placementId);

    SdkEvent<> RewardedVideoAdDidLoad;
    SdkEvent<std::string> RewardedVideoAdDidFailWithError;
    SdkEvent<> RewardedVideoAdWillLogImpression;
    SdkEvent<> RewardedVideoAdDidClick;
    SdkEvent<> RewardedVideoAdComplete;
    SdkEvent<> RewardedVideoAdDidClose;

    bool Show() { return SimulatedAd::Show(); }

private:
    void OnLoaded() override { RewardedVideoAdDidLoad.Raise(); }
    void OnLoadFailed(const Failure& failure) override { RewardedVideoAdDidFailWithError.Raise(failure.message); }
    void OnShown() override { RewardedVideoAdWillLogImpression.Raise(); }
    void OnClicked() override { RewardedVideoAdDidClick.Raise(); }
    // Completion has an event of its own, raised from the reward hook and not from the close.
    void OnRewarded() override { RewardedVideoAdComplete.Raise(); }
    // The flag is ignored, so this event is the same however the video ended; a listener that
    // grants rewards must go by RewardedVideoAdComplete.
    void OnClosed(bool) override { RewardedVideoAdDidClose.Raise(); }
};

}  // namespace ads::sim::meta
