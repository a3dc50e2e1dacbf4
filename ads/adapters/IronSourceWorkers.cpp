/*
 * Runs the IronSource banner, interstitial and rewarded video through one shared agent and its
 * global event objects. There is no object per ad, so handlers need no sender check and react to
 * any event of their format. Each constructor subscribes through the worker's relay and then
 * starts the first load. Many handlers only write a log line; the rest set the state, load again
 * or report a reward. Nothing here unsubscribes, so a second worker of the same format would
 * handle the same events alongside the first.
 */
#include "ads/adapters/IronSourceWorkers.h"

#include "ads/networks/IronSource.h"
#include "engine/core/Log.h"

namespace ads {

using namespace sim::ironsource;

namespace {

// Handlers that only write their line, and those that append what the event carries.
std::function<void()> Says(const MainThreadRelay& relay, std::string line) {
    // Text put together at run time goes to LogLine. Log takes a format pattern first, where a
    // brace inside the text would be read as a placeholder.
    return relay.Bind([line = std::move(line)] { engine::LogLine(line); });
}

// Value cannot be deduced from the arguments, so callers name it, as in
// SaysWith<IronSourceAdInfo>. The type must offer ToString, whose text is appended directly, so
// the line has to end with its own space.
template <class Value>
std::function<void(Value)> SaysWith(const MainThreadRelay& relay, std::string line) {
    return relay.BindArgs<Value>([line = std::move(line)](const Value& value) { engine::LogLine(line + value.ToString()); });
}

// Serves the demand-only events, whose single argument is an instance id: a line ending in "for
// instance: " and the id 42 give "for instance: 42".
std::function<void(std::string)> SaysInstance(const MainThreadRelay& relay, std::string line) {
    return relay.BindArgs<std::string>([line = std::move(line)](const std::string& id) { engine::LogLine(line + id); });
}

// With the label "code: ", code 7 and the description "no fill", the result is "code: 7,
// description : no fill". The label is a parameter because the callers space it differently.
std::string CodeAndDescription(const char* codeLabel, const IronSourceError& error) {
    return fmt::format("{}{}, description : {}", codeLabel, error.getCode(), error.getDescription());
}

std::function<void(std::string, IronSourceError)> SaysInstanceError(const MainThreadRelay& relay, std::string line,
                                                                    std::string codeLabel, std::string descriptionLabel) {
    return relay.BindArgs<std::string, IronSourceError>(
        [line = std::move(line), codeLabel = std::move(codeLabel), descriptionLabel = std::move(descriptionLabel)](
            const std::string& id, const IronSourceError& error) {
            // The six pieces are joined with nothing between them, so the labels bring their own
            // punctuation. Id 42, label ", error code: ", code 7, label ",error description : "
            // and text "no fill" give "42, error code: 7,error description : no fill".
            engine::LogLine(fmt::format("{}{}{}{}{}{}", line, id, codeLabel, error.getCode(), descriptionLabel,
                                        error.getDescription()));
        });
}

}  // namespace

// Listens to both the older and the newer event set but gives each step to one of them: the older
// set updates workState, the newer one triggers the reload. An event raised in both sets is
// therefore logged twice but acted on once.
IronSourceBannerWorker::IronSourceBannerWorker() {
    auto& older = IronSourceEvents::Current();
    older.onBannerAdLoadedEvent += relay_.Bind([this] {
        engine::Log("Zorvik-script: I got BannerAdLoadedEvent");
        workState = WorkState::LoadSuccess;
    });
    // A failed load is recorded and not retried; the next load comes only from a dismissed screen.
    older.onBannerAdLoadFailedEvent += relay_.BindArgs<IronSourceError>([this](const IronSourceError& error) {
        engine::LogLine("Zorvik-script: I got BannerAdLoadFailedEvent, " + CodeAndDescription("code: ", error));
        workState = WorkState::LoadFail;
    });
    older.onBannerAdClickedEvent += Says(relay_, "Zorvik-script: I got BannerAdClickedEvent");
    older.onBannerAdScreenPresentedEvent += Says(relay_, "Zorvik-script: I got BannerAdScreenPresentedEvent");
    // Only logs, because the newer set's dismissed event does the reload. Loading here as well
    // would request two banners for one dismissal.
    older.onBannerAdScreenDismissedEvent += Says(relay_, "Zorvik-script: I got BannerAdScreenDismissedEvent");
    older.onBannerAdLeftApplicationEvent += Says(relay_, "Zorvik-script: I got BannerAdLeftApplicationEvent");

    auto& newer = IronSourceBannerEvents::Current();
    newer.onAdLoadedEvent += SaysWith<IronSourceAdInfo>(relay_, "Zorvik-script: I got BannerOnAdLoadedEvent With AdInfo ");
    newer.onAdLoadFailedEvent += SaysWith<IronSourceError>(relay_, "Zorvik-script: I got BannerOnAdLoadFailedEvent With Error ");
    newer.onAdClickedEvent += SaysWith<IronSourceAdInfo>(relay_, "Zorvik-script: I got BannerOnAdClickedEvent With AdInfo ");
    newer.onAdScreenPresentedEvent +=
        SaysWith<IronSourceAdInfo>(relay_, "Zorvik-script: I got BannerOnAdScreenPresentedEvent With AdInfo ");
    // The one banner event that loads again: once the screen opened by the banner is dismissed, a
    // fresh banner is requested and hidden until the next ShowAd.
    newer.onAdScreenDismissedEvent += relay_.BindArgs<IronSourceAdInfo>([this](const IronSourceAdInfo& info) {
        engine::LogLine("Zorvik-script: I got BannerOnAdScreenDismissedEvent With AdInfo " + info.ToString());
        LoadAd();
    });
    newer.onAdLeftApplicationEvent +=
        SaysWith<IronSourceAdInfo>(relay_, "Zorvik-script: I got BannerOnAdLeftApplicationEvent With AdInfo ");
    // Comes after the subscriptions, so the first load's result cannot be missed.
    LoadAd();
}

void IronSourceBannerWorker::LoadAd() {
    engine::Log("Zorvik-script: loadBannerButtonClicked");
    IronSource::Agent().loadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
    // Setting the state after the request loses no result: the event handlers run in a later queue
    // drain, not inside loadBanner.
    workState = WorkState::Loading;
    // A loaded banner would otherwise put itself on screen; this holds it back until ShowAd calls
    // displayBanner.
    IronSource::Agent().hideBanner();
}

void IronSourceBannerWorker::ShowAd() { IronSource::Agent().displayBanner(); }

// Hiding neither destroys the banner nor changes workState, so ShowAd can display it again without
// a new load.
void IronSourceBannerWorker::HideAd() {
    engine::Log("Zorvik-script: loadBannerButtonClicked");
    IronSource::Agent().hideBanner();
}

// Uses the older event set alone. Ready and load-failed events set the state, and the outcome of a
// show, good or bad, starts the next load.
IronSourceInterstitialWorker::IronSourceInterstitialWorker() {
    auto& events = IronSourceEvents::Current();
    events.onInterstitialAdReadyEvent += relay_.Bind([this] {
        engine::Log("Zorvik-script: I got InterstitialAdReadyEvent");
        workState = WorkState::LoadSuccess;
    });
    events.onInterstitialAdLoadFailedEvent += relay_.BindArgs<IronSourceError>([this](const IronSourceError& error) {
        engine::LogLine("Zorvik-script: I got InterstitialAdLoadFailedEvent, " + CodeAndDescription("code: ", error));
        workState = WorkState::LoadFail;
    });
    // Loads the next ad as soon as this one is on screen instead of waiting for it to close, so
    // workState goes back to Loading while the ad is still up.
    events.onInterstitialAdShowSucceededEvent += relay_.Bind([this] {
        engine::Log("Zorvik-script: I got InterstitialAdShowSucceededEvent");
        LoadAd();
    });
    // A failed show also has to load again, or workState would keep the LoadSuccess of an ad that
    // did not appear.
    events.onInterstitialAdShowFailedEvent += relay_.BindArgs<IronSourceError>([this](const IronSourceError& error) {
        engine::LogLine("Zorvik-script: I got InterstitialAdShowFailedEvent, " + CodeAndDescription("code :  ", error));
        LoadAd();
    });
    events.onInterstitialAdClickedEvent += Says(relay_, "Zorvik-script: I got InterstitialAdClickedEvent");
    events.onInterstitialAdOpenedEvent += Says(relay_, "Zorvik-script: I got InterstitialAdOpenedEvent");
    // Needs no reload, since the successful show has already started one.
    events.onInterstitialAdClosedEvent += Says(relay_, "Zorvik-script: I got InterstitialAdClosedEvent");
    // The demand-only events report on ads addressed by instance id. This worker loads and shows
    // without an id, so it only logs them and leaves its state alone.
    events.onInterstitialAdReadyDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got InterstitialAdReadyDemandOnlyEvent for instance: ");
    events.onInterstitialAdClickedDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got InterstitialAdClickedDemandOnlyEvent for instance: ");
    events.onInterstitialAdOpenedDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got InterstitialAdOpenedDemandOnlyEvent for instance: ");
    events.onInterstitialAdClosedDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got InterstitialAdClosedDemandOnlyEvent for instance: ");
    events.onInterstitialAdLoadFailedDemandOnlyEvent +=
        SaysInstanceError(relay_, "Zorvik-script: I got InterstitialAdLoadFailedDemandOnlyEvent for instance: ",
                          ", error code: ", ",error description : ");
    events.onInterstitialAdShowFailedDemandOnlyEvent +=
        SaysInstanceError(relay_, "Zorvik-script: I got InterstitialAdShowFailedDemandOnlyEvent for instance: ",
                          ", error code :  ", ",error description : ");
    LoadAd();
}

void IronSourceInterstitialWorker::LoadAd() {
    engine::Log("Zorvik-script: LoadInterstitialButtonClicked");
    IronSource::Agent().loadInterstitial();
    workState = WorkState::Loading;
}

// Asks the SDK rather than trusting workState, which changes only when a queued event is drained.
// If no ad is ready, the call logs that and requests nothing.
void IronSourceInterstitialWorker::ShowAd() {
    engine::Log("Zorvik-script: ShowInterstitialButtonClicked");
    if (IronSource::Agent().isInterstitialReady()) IronSource::Agent().showInterstitial();
    else engine::Log("Zorvik-script: IronSource.Agent.isInterstitialReady - False");
}

// Splits the work between both event sets. Of the older set only the closed event acts, by loading
// again; the newer set keeps the state, handles failed shows and reports the reward.
IronSourceRewardWorker::IronSourceRewardWorker() {
    auto& older = IronSourceEvents::Current();
    // Only logs; the newer available and unavailable events are the ones that change workState.
    older.onRewardedVideoAvailabilityChangedEvent += relay_.BindArgs<bool>([](bool available) {
        engine::Log("Zorvik-script: I got RewardedVideoAvailabilityChangedEvent, value = {}", available ? "True" : "False");
    });
    older.onRewardedVideoAdOpenedEvent += Says(relay_, "Zorvik-script: I got RewardedVideoAdOpenedEvent");
    // Must stay a plain log line. The newer rewarded event calls the success callback, and calling
    // it here too could pay one video twice.
    older.onRewardedVideoAdRewardedEvent += relay_.BindArgs<IronSourcePlacement>([](const IronSourcePlacement& p) {
        engine::Log("Zorvik-script: I got RewardedVideoAdRewardedEvent, amount = {} name = {}", p.getRewardAmount(),
                    p.getRewardName());
    });
    // The reload on closing lives here, so the newer closed event below only logs.
    older.onRewardedVideoAdClosedEvent += relay_.Bind([this] {
        engine::Log("Zorvik-script: I got RewardedVideoAdClosedEvent");
        LoadAd();
    });
    older.onRewardedVideoAdStartedEvent += Says(relay_, "Zorvik-script: I got RewardedVideoAdStartedEvent");
    older.onRewardedVideoAdEndedEvent += Says(relay_, "Zorvik-script: I got RewardedVideoAdEndedEvent");
    // Likewise left to the newer show-failed event, which does the reload.
    older.onRewardedVideoAdShowFailedEvent += relay_.BindArgs<IronSourceError>([](const IronSourceError& error) {
        engine::LogLine("Zorvik-script: I got RewardedVideoAdShowFailedEvent, " + CodeAndDescription("code :  ", error));
    });
    older.onRewardedVideoAdClickedEvent += relay_.BindArgs<IronSourcePlacement>([](const IronSourcePlacement& p) {
        engine::Log("Zorvik-script: I got RewardedVideoAdClickedEvent, name = {}", p.getRewardName());
    });
    // Like the interstitial's demand-only events, these concern ads addressed by instance id and
    // have no effect on this worker.
    older.onRewardedVideoAdLoadedDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got RewardedVideoAdLoadedDemandOnlyEvent for instance: ");
    older.onRewardedVideoAdOpenedDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got RewardedVideoAdOpenedDemandOnlyEvent for instance: ");
    older.onRewardedVideoAdRewardedDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got RewardedVideoAdRewardedDemandOnlyEvent for instance: ");
    older.onRewardedVideoAdClosedDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got RewardedVideoAdClosedDemandOnlyEvent for instance: ");
    older.onRewardedVideoAdClickedDemandOnlyEvent +=
        SaysInstance(relay_, "Zorvik-script: I got RewardedVideoAdClickedDemandOnlyEvent for instance: ");
    older.onRewardedVideoAdLoadFailedDemandOnlyEvent +=
        SaysInstanceError(relay_, "Zorvik-script: I got RewardedVideoAdLoadFailedDemandOnlyEvent for instance: ",
                          ", code :  ", ", description : ");
    older.onRewardedVideoAdShowFailedDemandOnlyEvent +=
        SaysInstanceError(relay_, "Zorvik-script: I got RewardedVideoAdShowFailedDemandOnlyEvent for instance: ",
                          ", code :  ", ", description : ");

    auto& newer = IronSourceRewardedVideoEvents::Current();
    newer.onAdOpenedEvent += SaysWith<IronSourceAdInfo>(relay_, "Zorvik-script: I got ReardedVideoOnAdOpenedEvent With AdInfo ");
    newer.onAdClosedEvent += SaysWith<IronSourceAdInfo>(relay_, "Zorvik-script: I got ReardedVideoOnAdClosedEvent With AdInfo ");
    // This and the unavailable event store the SDK's last report, but GetWorkState asks the agent
    // anew and overwrites it.
    newer.onAdAvailableEvent += relay_.BindArgs<IronSourceAdInfo>([this](const IronSourceAdInfo& info) {
        engine::LogLine("Zorvik-script: I got ReardedVideoOnAdAvailable With AdInfo " + info.ToString());
        workState = WorkState::LoadSuccess;
    });
    newer.onAdUnavailableEvent += relay_.Bind([this] {
        engine::Log("Zorvik-script: I got ReardedVideoOnAdUnavailable");
        workState = WorkState::LoadFail;
    });
    newer.onAdShowFailedEvent += relay_.BindArgs<IronSourceError, IronSourceAdInfo>(
        [this](const IronSourceError& error, const IronSourceAdInfo& info) {
            engine::LogLine("Zorvik-script: I got RewardedVideoAdOpenedEvent With Error" + error.ToString() + "And AdInfo " +
                            info.ToString());
            LoadAd();
        });
    // Here the earned reward counts as completion, whereas the Google and Meta workers count the
    // closing. The callback stays stored until the next ShowAd replaces it.
    newer.onAdRewardedEvent += relay_.BindArgs<IronSourcePlacement, IronSourceAdInfo>(
        [this](const IronSourcePlacement& placement, const IronSourceAdInfo& info) {
            engine::LogLine("Zorvik-script: I got ReardedVideoOnAdRewardedEvent With Placement" + placement.ToString() +
                            "And AdInfo " + info.ToString());
            // Runs before the reload, so the callback sees the state as it was before LoadAd sets
            // it to Loading.
            Invoke(rewardAdsSuccessCallback);
            LoadAd();
        });
    newer.onAdClickedEvent += relay_.BindArgs<IronSourcePlacement, IronSourceAdInfo>(
        [](const IronSourcePlacement& placement, const IronSourceAdInfo& info) {
            engine::LogLine("Zorvik-script: I got ReardedVideoOnAdClickedEvent With Placement" + placement.ToString() +
                            "And AdInfo " + info.ToString());
        });
    LoadAd();
}

// Called at construction and after a close, a failed show or a reward. One rewarded video can thus
// ask twice, first for its reward and then for its close.
void IronSourceRewardWorker::LoadAd() {
    IronSource::Agent().loadRewardedVideo();
    workState = WorkState::Loading;
}

// Takes the answer straight from the agent, so callers never see Loading: right after LoadAd, with
// no video available yet, the result is LoadFail.
WorkState IronSourceRewardWorker::GetWorkState() {
    workState = IronSource::Agent().isRewardedVideoAvailable() ? WorkState::LoadSuccess : WorkState::LoadFail;
    return workState;
}

void IronSourceRewardWorker::ShowAd(AdCallback successCallback, AdCallback failCallback) {
    // Both callbacks are stored before the availability check, so the failure path below calls the
    // one just passed in and not one left from an earlier show.
    rewardAdsSuccessCallback = std::move(successCallback);
    rewardAdsFailCallback = std::move(failCallback);
    engine::Log("Zorvik-script: ShowRewardedVideoButtonClicked");
    if (IronSource::Agent().isRewardedVideoAvailable()) {
        IronSource::Agent().showRewardedVideo();
        return;
    }
    engine::Log("Zorvik-script: IronSource.Agent.isRewardedVideoAvailable - False");
    // Called directly, inside ShowAd, so the caller's fail callback has already run when ShowAd
    // returns.
    Invoke(rewardAdsFailCallback);
}

}  // namespace ads
