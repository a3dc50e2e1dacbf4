/*
 * Maps the common ad life cycle of SimulatedAd onto Pangle-style requests and events. The caller
 * creates an ad, adds handlers to its events, calls LoadAd and, once OnAdLoaded has come, Show.
 * Results travel back through private hook overrides, which the base class runs on the network's
 * event thread and which pass them on with SdkEvent::Raise. Handlers therefore must not assume
 * they are on the main thread.
 */
#pragma once
#include "ads/networks/SdkEvent.h"
#include "ads/networks/SimulatedAd.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// The simulated Pangle SDK, shaped like its C# surface.
namespace ads::sim::pangle {

struct PAGConfig {
    std::string appId;
    bool debugLog = false;
    std::map<std::string, std::string> userData;
};

class PAGSdk {
public:
    // `callback(success, code, message)` is raised on the network's event thread.
    static void Init(const PAGConfig& config, std::function<void(bool, int, std::string)> callback);
    static bool IsInitSuccess();
};

struct PAGBannerSize {
    int width = 320;
    int height = 50;
};
enum class PAGBannerPosition { Top, Bottom };

struct PAGBannerRequest {
    PAGBannerSize size;
    PAGBannerPosition position = PAGBannerPosition::Bottom;
};
struct PAGInterstitialRequest {};
struct PAGRewardedRequest {};

struct PAGRewardItem {
    int rewardAmount = 0;
    std::string rewardName;
};

class PAGBannerAd : public SimulatedAd {
public:
    static std::shared_ptr<PAGBannerAd> Create(const std::string& slotId);
    // make_shared needs this constructor public, but ads are to be built through Create: loading
    // and showing call shared_from_this, which throws std::bad_weak_ptr for an object no
    // shared_ptr owns.
    explicit PAGBannerAd(const std::string& slotId);

    SdkEvent<> OnAdLoaded;
    SdkEvent<int, std::string> OnAdLoadFailed;
    SdkEvent<> OnAdShowed;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdDismissed;

    void LoadAd(const PAGBannerRequest& request);
    void SetPosition(PAGBannerPosition position) { position_ = position; }
    PAGBannerPosition Position() const { return position_; }
    // Drops the base class's answer: with no loaded ad, nothing reaches the screen and no event
    // follows.
    void Show() { SimulatedAd::Show(); }
    void Destroy() { SimulatedAd::Destroy(); }

private:
    void OnLoaded() override { OnAdLoaded.Raise(); }
    void OnLoadFailed(const Failure& failure) override { OnAdLoadFailed.Raise(failure.code, failure.message); }
    void OnShown() override { OnAdShowed.Raise(); }
    // Leaving for the advertiser dismisses the banner.
    void OnClicked() override {
        OnAdClicked.Raise();
        OnAdDismissed.Raise();
    }

    PAGBannerPosition position_ = PAGBannerPosition::Bottom;
};

class PAGInterstitialAd : public SimulatedAd {
public:
    static std::shared_ptr<PAGInterstitialAd> Create(const std::string& slotId);
    explicit PAGInterstitialAd(const std::string& slotId);

    SdkEvent<> OnAdLoaded;
    SdkEvent<int, std::string> OnAdLoadFailed;
    SdkEvent<> OnAdShowed;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdDismissed;

    void LoadAd(const PAGInterstitialRequest&) { Load(); }
    void Show() { SimulatedAd::Show(); }
    void Destroy() { SimulatedAd::Destroy(); }

private:
    void OnLoaded() override { OnAdLoaded.Raise(); }
    void OnLoadFailed(const Failure& failure) override { OnAdLoadFailed.Raise(failure.code, failure.message); }
    void OnShown() override { OnAdShowed.Raise(); }
    // Dismissal is left to OnClosed here; a banner gets no close callback from the screen and
    // raises it from its click instead.
    void OnClicked() override { OnAdClicked.Raise(); }
    // Skipped or watched to the end, the ad is dismissed alike, so the flag is ignored.
    void OnClosed(bool) override { OnAdDismissed.Raise(); }
};

class PAGRewardedAd : public SimulatedAd {
public:
    static std::shared_ptr<PAGRewardedAd> Create(const std::string& slotId);
    explicit PAGRewardedAd(const std::string& slotId);

    SdkEvent<> OnAdLoaded;
    SdkEvent<int, std::string> OnAdLoadFailed;
    SdkEvent<> OnAdShowed;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdDismissed;
    SdkEvent<PAGRewardItem> OnUserEarnedReward;
    SdkEvent<int, std::string> OnUserEarnedRewardFail;

    void LoadAd(const PAGRewardedRequest&) { Load(); }
    void Show() { SimulatedAd::Show(); }
    void Destroy() { SimulatedAd::Destroy(); }

private:
    void OnLoaded() override { OnAdLoaded.Raise(); }
    void OnLoadFailed(const Failure& failure) override { OnAdLoadFailed.Raise(failure.code, failure.message); }
    void OnShown() override { OnAdShowed.Raise(); }
    void OnClicked() override { OnAdClicked.Raise(); }
    // The reward is the same for every unit: an item of 10 coins. It comes from playing to the end
    // and not from closing, so OnAdDismissed alone is no sign of a reward.
    void OnRewarded() override { OnUserEarnedReward.Raise(PAGRewardItem{kRewardAmount, kRewardName}); }
    // Raised in place of OnUserEarnedReward, since Completed draws one outcome for a finished
    // video.
    void OnRewardFailed(const Failure& failure) override { OnUserEarnedRewardFail.Raise(failure.code, failure.message); }
    void OnClosed(bool) override { OnAdDismissed.Raise(); }
};

}  // namespace ads::sim::pangle
