/*
 * Drives the simulated ironSource ads through one agent and reports their outcomes through event
 * sets that the whole app shares. The agent keeps one slot per format: a load fills it through
 * Ensure, and the show, hide and destroy calls act on whatever it holds. The ad classes override
 * the hooks of SimulatedAd and raise the older events and, for banners and rewarded videos, the
 * newer ones as well. The agent and the event sets are both obtained from the IronSource network,
 * so they are reached through it and not through globals of their own.
 */
#include "ads/networks/IronSource.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace ads::sim::ironsource {
namespace {

// Both generations of events live in one object, so a single shared pointer keeps them all alive
// for an ad or a pending callback.
struct EventSets {
    IronSourceEvents older;
    IronSourceBannerEvents banner;
    IronSourceRewardedVideoEvents rewarded;
};

std::shared_ptr<SimulatedNetwork> Network() { return SimulatedNetworks::Get(AdsPlatform::IronSource); }
std::shared_ptr<EventSets> Events() { return Network()->Shared<EventSets>(); }

IronSourceError ToError(const Failure& failure) { return {failure.code, failure.message}; }

// The ads raise the app-wide events; they hold the event sets, which hold no ad.
class IronSourceAd : public SimulatedAd {
public:
    // The unit name is fixed, since the app has one ad per format and callers give no placement
    // id.
    IronSourceAd(AdKind kind, std::shared_ptr<EventSets> events)
        : SimulatedAd(AdsPlatform::IronSource, kind, "ironSource"), events_(std::move(events)) {}

protected:
    // Fills adUnit alone; adNetwork keeps the default from its declaration.
    IronSourceAdInfo Info() const { return {Unit()}; }
    std::shared_ptr<EventSets> events_;
};

class BannerAd : public IronSourceAd {
public:
    using IronSourceAd::IronSourceAd;

private:
    // A listener may use either generation of events, so an outcome is raised in both, the older
    // one first. Code that subscribes to both will hear the same load twice.
    void OnLoaded() override {
        events_->older.onBannerAdLoadedEvent.Raise();
        events_->banner.onAdLoadedEvent.Raise(Info());
    }
    void OnLoadFailed(const Failure& failure) override {
        events_->older.onBannerAdLoadFailedEvent.Raise(ToError(failure));
        events_->banner.onAdLoadFailedEvent.Raise(ToError(failure));
    }
    // The user opens the advertiser's page and comes back.
    void OnClicked() override {
        // The order tells a story: clicked, then the page presented, then dismissed. Each step is
        // finished in both sets before the next begins, so no listener sees a dismissal ahead of
        // its presentation.
        events_->older.onBannerAdClickedEvent.Raise();
        events_->banner.onAdClickedEvent.Raise(Info());
        events_->older.onBannerAdScreenPresentedEvent.Raise();
        events_->banner.onAdScreenPresentedEvent.Raise(Info());
        events_->older.onBannerAdScreenDismissedEvent.Raise();
        events_->banner.onAdScreenDismissedEvent.Raise(Info());
    }
};

// Interstitials raise older events only, because EventSets has no newer set for this format.
class InterstitialAd : public IronSourceAd {
public:
    using IronSourceAd::IronSourceAd;

private:
    void OnLoaded() override { events_->older.onInterstitialAdReadyEvent.Raise(); }
    void OnLoadFailed(const Failure& failure) override {
        events_->older.onInterstitialAdLoadFailedEvent.Raise(ToError(failure));
    }
    // One show gives two events, opened before succeeded; code that waits for success will already
    // have seen the opening.
    void OnShown() override {
        events_->older.onInterstitialAdOpenedEvent.Raise();
        events_->older.onInterstitialAdShowSucceededEvent.Raise();
    }
    void OnShowFailed(const Failure& failure) override {
        events_->older.onInterstitialAdShowFailedEvent.Raise(ToError(failure));
    }
    void OnClicked() override { events_->older.onInterstitialAdClickedEvent.Raise(); }
    void OnClosed(bool) override { events_->older.onInterstitialAdClosedEvent.Raise(); }
};

class RewardedAd : public IronSourceAd {
public:
    using IronSourceAd::IronSourceAd;

private:
    // Leaves placementName at its default, so the reward name and amount are the parts set here.
    static IronSourcePlacement Placement() {
        IronSourcePlacement placement;
        placement.rewardName = kRewardName;
        placement.rewardAmount = kRewardAmount;
        return placement;
    }
    void OnLoaded() override {
        events_->older.onRewardedVideoAvailabilityChangedEvent.Raise(true);
        events_->rewarded.onAdAvailableEvent.Raise(Info());
    }
    // Neither unavailability event has room for an error, so the failure's code and message are
    // dropped; other formats pass them on.
    void OnLoadFailed(const Failure&) override {
        events_->older.onRewardedVideoAvailabilityChangedEvent.Raise(false);
        events_->rewarded.onAdUnavailableEvent.Raise();
    }
    void OnShown() override {
        events_->older.onRewardedVideoAdOpenedEvent.Raise();
        events_->rewarded.onAdOpenedEvent.Raise(Info());
        // Started has no counterpart in the newer set, so it is raised once, after both opened
        // events.
        events_->older.onRewardedVideoAdStartedEvent.Raise();
    }
    void OnShowFailed(const Failure& failure) override {
        events_->older.onRewardedVideoAdShowFailedEvent.Raise(ToError(failure));
        events_->rewarded.onAdShowFailedEvent.Raise(ToError(failure), Info());
    }
    // Ended comes before the reward in the older set. The newer set has no ended event and hears
    // only of the reward, with the same placement values.
    void OnRewarded() override {
        events_->older.onRewardedVideoAdEndedEvent.Raise();
        events_->older.onRewardedVideoAdRewardedEvent.Raise(Placement());
        events_->rewarded.onAdRewardedEvent.Raise(Placement(), Info());
    }
    void OnClicked() override {
        events_->older.onRewardedVideoAdClickedEvent.Raise(Placement());
        events_->rewarded.onAdClickedEvent.Raise(Placement(), Info());
    }
    void OnClosed(bool) override {
        events_->older.onRewardedVideoAdClosedEvent.Raise();
        events_->rewarded.onAdClosedEvent.Raise(Info());
    }
};

// Returns the slot, first putting a new ad in it when it is empty or its ad is destroyed. For
// example, two loads in a row reuse one object, while a load that finds the slot's ad in the
// Destroyed state replaces it. The slot is returned by reference, so the caller works on the
// object the agent keeps.
template <class Ad>
std::shared_ptr<SimulatedAd>& Ensure(std::shared_ptr<SimulatedAd>& slot, AdKind kind) {
    if (!slot || slot->State() == AdState::Destroyed) slot = std::make_shared<Ad>(kind, Events());
    return slot;
}

}  // namespace

std::string IronSourceError::ToString() const { return fmt::format("{} : {}", code, description); }
std::string IronSourceAdInfo::ToString() const { return fmt::format("adUnit: {}, adNetwork: {}", adUnit, adNetwork); }
std::string IronSourcePlacement::ToString() const {
    return fmt::format("{} : {} : {}", placementName, rewardName, rewardAmount);
}

// The shared pointer from Events() is gone when this returns, so the reference relies on the
// network to keep the set alive.
IronSourceEvents& IronSourceEvents::Current() { return Events()->older; }
IronSourceBannerEvents& IronSourceBannerEvents::Current() { return Events()->banner; }
IronSourceRewardedVideoEvents& IronSourceRewardedVideoEvents::Current() { return Events()->rewarded; }

IronSourceAgent& IronSource::Agent() { return *Network()->Shared<IronSourceAgent>(); }
std::string IronSource::pluginVersion() { return "7.3.0-simulated"; }

void IronSourceAgent::validateIntegration() {
    engine::Log("--------------- IronSource integration (simulated SDK): verified ---------------");
}

// The key is stored but not checked. The completion captures the event sets themselves, not the
// agent, so it does not depend on this object when it runs.
void IronSourceAgent::init(const std::string& appKey) {
    appKey_ = appKey;
    // A failed start-up raises nothing, as the real SDK does.
    Network()->Start([events = Events()](bool success) {
        if (success) events->older.onSdkInitializationCompletedEvent.Raise();
    });
}

// Size and position have no effect; a load on a destroyed banner starts over with a new ad.
void IronSourceAgent::loadBanner(IronSourceBannerSize, IronSourceBannerPosition) {
    Ensure<BannerAd>(banner_, AdKind::Banner)->Load();
}

// Does nothing before the first loadBanner, when the slot is still null; hideBanner and
// destroyBanner behave the same way.
void IronSourceAgent::displayBanner() {
    if (banner_) banner_->Show();
}

void IronSourceAgent::hideBanner() {
    if (banner_) banner_->Hide();
}

void IronSourceAgent::destroyBanner() {
    // The slot keeps its pointer after this; Ensure looks at the ad's state to decide when a new
    // one is due.
    if (banner_) banner_->Destroy();
}

void IronSourceAgent::loadInterstitial() { Ensure<InterstitialAd>(interstitial_, AdKind::Interstitial)->Load(); }
bool IronSourceAgent::isInterstitialReady() { return interstitial_ && interstitial_->IsLoaded(); }

// As the real SDK does, a show with nothing ready is answered with a show failure.
void IronSourceAgent::showInterstitial() {
    // Falls through both when nothing was ever loaded and when the ad refuses to show.
    if (interstitial_ && interstitial_->Show()) return;
    // The failure goes through the network's Raise, as start-up completions go through its Start,
    // instead of being raised directly inside this call.
    Network()->Raise(0, [events = Events()] {
        events->older.onInterstitialAdShowFailedEvent.Raise(ToError(SimulatedAd::kNotReady));
    });
}

void IronSourceAgent::loadRewardedVideo() { Ensure<RewardedAd>(rewarded_, AdKind::Rewarded)->Load(); }
bool IronSourceAgent::isRewardedVideoAvailable() { return rewarded_ && rewarded_->IsLoaded(); }

void IronSourceAgent::showRewardedVideo() {
    // Same path as showInterstitial, but the failure is told to both event sets.
    if (rewarded_ && rewarded_->Show()) return;
    Network()->Raise(0, [events = Events()] {
        events->older.onRewardedVideoAdShowFailedEvent.Raise(ToError(SimulatedAd::kNotReady));
        // There may be no ad to ask for its info, so the unit is written out, matching the name
        // IronSourceAd gives its ads.
        events->rewarded.onAdShowFailedEvent.Raise(ToError(SimulatedAd::kNotReady), IronSourceAdInfo{"ironSource"});
    });
}

}  // namespace ads::sim::ironsource
