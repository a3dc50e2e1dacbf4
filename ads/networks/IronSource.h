/*
 * Presents ironSource as a single agent plus app-wide event sets, in place of one object per ad.
 * The game subscribes through the Current functions, calls init, then asks the agent to load and
 * show; outcomes come back through the events, with errors, ad info and placements as small value
 * types. An ad object never reaches the caller, so readiness has to be asked of the agent.
 * Subscriptions belong to the format and not to one ad, so they carry on when a destroyed ad is
 * replaced.
 */
#pragma once
#include "ads/networks/SdkEvent.h"
#include "ads/networks/SimulatedAd.h"

#include <memory>
#include <string>

// The simulated ironSource SDK, shaped like its C# surface: one banner, one interstitial and
// one rewarded video per app, app-wide events in an older and a newer per-format set.
namespace ads::sim::ironsource {

// Carries a failure's code and text; ToString gives them as "code : description", so code 5 with
// "no ad" reads "5 : no ad".
struct IronSourceError {
    int code = 0;
    std::string description;
    int getCode() const { return code; }
    const std::string& getDescription() const { return description; }
    std::string ToString() const;
};

// Field order matters: the source file builds this with one value in braces, which fills adUnit
// and leaves adNetwork at its default.
struct IronSourceAdInfo {
    std::string adUnit;
    std::string adNetwork = "ironSource";
    std::string ToString() const;
};

// Describes the reward of a rewarded video; the same values go with a click and with the reward
// itself, so receiving one does not prove that a reward was earned.
struct IronSourcePlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName;
    int rewardAmount = 0;
    const std::string& getPlacementName() const { return placementName; }
    const std::string& getRewardName() const { return rewardName; }
    int getRewardAmount() const { return rewardAmount; }
    std::string ToString() const;
};

enum class IronSourceBannerSize { BANNER };
enum class IronSourceBannerPosition { BOTTOM };

// The older, app-wide event set. The demand-only events belong to the SDK's per-instance
// mode, which this game does not use, so they are never raised.
struct IronSourceEvents {
    // Gives the shared set itself, not a copy, so handlers added through the reference are the
    // ones the ads raise.
    static IronSourceEvents& Current();

    // Raised only when start-up succeeds; there is no matching failure event to wait for.
    SdkEvent<> onSdkInitializationCompletedEvent;

    SdkEvent<> onBannerAdLoadedEvent;
    SdkEvent<IronSourceError> onBannerAdLoadFailedEvent;
    SdkEvent<> onBannerAdClickedEvent;
    SdkEvent<> onBannerAdScreenPresentedEvent;
    SdkEvent<> onBannerAdScreenDismissedEvent;
    SdkEvent<> onBannerAdLeftApplicationEvent;

    SdkEvent<> onInterstitialAdReadyEvent;
    SdkEvent<IronSourceError> onInterstitialAdLoadFailedEvent;
    // Comes right after onInterstitialAdOpenedEvent for the same show.
    SdkEvent<> onInterstitialAdShowSucceededEvent;
    // Also answers a show call made when no interstitial has been loaded.
    SdkEvent<IronSourceError> onInterstitialAdShowFailedEvent;
    SdkEvent<> onInterstitialAdClickedEvent;
    SdkEvent<> onInterstitialAdOpenedEvent;
    SdkEvent<> onInterstitialAdClosedEvent;
    SdkEvent<std::string> onInterstitialAdReadyDemandOnlyEvent;
    SdkEvent<std::string, IronSourceError> onInterstitialAdLoadFailedDemandOnlyEvent;
    SdkEvent<std::string> onInterstitialAdOpenedDemandOnlyEvent;
    SdkEvent<std::string> onInterstitialAdClosedDemandOnlyEvent;
    SdkEvent<std::string, IronSourceError> onInterstitialAdShowFailedDemandOnlyEvent;
    SdkEvent<std::string> onInterstitialAdClickedDemandOnlyEvent;

    // True when a load finds a video, false when a load fails. Showing or closing a video does not
    // raise it, so it is not a full record of readiness; isRewardedVideoAvailable gives the
    // present answer.
    SdkEvent<bool> onRewardedVideoAvailabilityChangedEvent;
    SdkEvent<> onRewardedVideoAdOpenedEvent;
    SdkEvent<IronSourcePlacement> onRewardedVideoAdRewardedEvent;
    SdkEvent<> onRewardedVideoAdClosedEvent;
    SdkEvent<> onRewardedVideoAdStartedEvent;
    // Raised from the reward hook just before onRewardedVideoAdRewardedEvent, so a video closed
    // without a reward does not raise it.
    SdkEvent<> onRewardedVideoAdEndedEvent;
    SdkEvent<IronSourceError> onRewardedVideoAdShowFailedEvent;
    SdkEvent<IronSourcePlacement> onRewardedVideoAdClickedEvent;
    SdkEvent<std::string> onRewardedVideoAdLoadedDemandOnlyEvent;
    SdkEvent<std::string, IronSourceError> onRewardedVideoAdLoadFailedDemandOnlyEvent;
    SdkEvent<std::string> onRewardedVideoAdOpenedDemandOnlyEvent;
    SdkEvent<std::string> onRewardedVideoAdRewardedDemandOnlyEvent;
    SdkEvent<std::string> onRewardedVideoAdClosedDemandOnlyEvent;
    SdkEvent<std::string, IronSourceError> onRewardedVideoAdShowFailedDemandOnlyEvent;
    SdkEvent<std::string> onRewardedVideoAdClickedDemandOnlyEvent;
};

// The newer per-format event sets.
struct IronSourceBannerEvents {
    static IronSourceBannerEvents& Current();
    SdkEvent<IronSourceAdInfo> onAdLoadedEvent;
    SdkEvent<IronSourceError> onAdLoadFailedEvent;
    SdkEvent<IronSourceAdInfo> onAdClickedEvent;
    SdkEvent<IronSourceAdInfo> onAdScreenPresentedEvent;
    SdkEvent<IronSourceAdInfo> onAdScreenDismissedEvent;
    SdkEvent<IronSourceAdInfo> onAdLeftApplicationEvent;
};

// Splits the older availability flag into two events, and adds ad info to most of the others.
struct IronSourceRewardedVideoEvents {
    static IronSourceRewardedVideoEvents& Current();
    SdkEvent<IronSourceAdInfo> onAdOpenedEvent;
    SdkEvent<IronSourceAdInfo> onAdClosedEvent;
    SdkEvent<IronSourceAdInfo> onAdAvailableEvent;
    SdkEvent<> onAdUnavailableEvent;
    SdkEvent<IronSourceError, IronSourceAdInfo> onAdShowFailedEvent;
    SdkEvent<IronSourcePlacement, IronSourceAdInfo> onAdRewardedEvent;
    SdkEvent<IronSourcePlacement, IronSourceAdInfo> onAdClickedEvent;
};

// IronSource.Agent: main thread only.
class IronSourceAgent {
public:
    void validateIntegration();
    // Returns before the outcome is known through any result; listen for
    // onSdkInitializationCompletedEvent.
    void init(const std::string& appKey);
    const std::string& appKey() const { return appKey_; }

    void loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position);
    void displayBanner();
    void hideBanner();
    void destroyBanner();

    void loadInterstitial();
    // False before the first load as well as when the present ad is not loaded; asking changes
    // nothing.
    bool isInterstitialReady();
    // Gives no result: success and failure are both told through events.
    void showInterstitial();

    void loadRewardedVideo();
    bool isRewardedVideoAvailable();
    void showRewardedVideo();

private:
    std::string appKey_;
    // One slot per format, null until its first load. The agent shares ownership of the ad, and a
    // destroyed one stays in its slot until the next load replaces it.
    std::shared_ptr<SimulatedAd> banner_, interstitial_, rewarded_;
};

class IronSource {
public:
    // The agent comes from the network's shared objects, so its ad slots and key last between
    // calls.
    static IronSourceAgent& Agent();
    static std::string pluginVersion();
};

}  // namespace ads::sim::ironsource
