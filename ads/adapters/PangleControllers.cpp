/*
 * Creates a Pangle ad for a slot and routes its events through a MainThreadRelay to the log and to
 * the callbacks given at construction. Handlers are attached in the constructors, before a load
 * can be requested, so the first load result already has a receiver. Loading and showing return
 * nothing; their outcome comes back only through those events. Error codes, messages and reward
 * details end in the log, and the callbacks carry no arguments.
 */
#include "ads/adapters/PangleControllers.h"

#include "engine/core/Log.h"

namespace ads::pangle {

using namespace sim::pangle;

namespace {
// Logs line, then calls callback (absent: log only).
std::function<void()> LogThen(const MainThreadRelay& relay, const char* line, AdCallback callback) {
    // The lambda keeps line as a bare pointer and may run long after this call, so pass string
    // literals or other text that lives as long as the program.
    return relay.Bind([line, callback = std::move(callback)] {
        engine::LogLine(line);
        ads::Invoke(callback);
    });
}
}  // namespace

// The size is only stored here; it reaches the SDK with the request in LoadBanner.
BannerController::BannerController(const std::string& slotId, PAGBannerSize size, AdCallback loadSucceeded,
                                   AdCallback loadFailed, AdCallback shown, AdCallback dismissed)
    : bannerAd(PAGBannerAd::Create(slotId)), bannerSize(size) {
    bannerAd->OnAdLoaded += LogThen(relay_, "Zorvik-[PAGBanner]-[Load]:successfully", std::move(loadSucceeded));
    // Events with arguments can't go through LogThen, so they bind their own lambda. Callers learn
    // only that the load failed, not why.
    bannerAd->OnAdLoadFailed += relay_.BindArgs<int, std::string>(
        [loadFailed = std::move(loadFailed)](int code, const std::string& message) {
            engine::Log("Zorvik-[PAGBanner]-[Load]:failed, errorCode ={0}, error message = {1}", code, message);
            ads::Invoke(loadFailed);
        });
    bannerAd->OnAdShowed += LogThen(relay_, "Zorvik-[PAGBanner]-[interaction]:show", std::move(shown));
    // No constructor parameter covers clicks, so they are logged and go no further.
    bannerAd->OnAdClicked += LogThen(relay_, "Zorvik-[PAGBanner]-[interaction]:click", nullptr);
    bannerAd->OnAdDismissed += LogThen(relay_, "Zorvik-[PAGBanner]-[interaction]:dismiss", std::move(dismissed));
}

void BannerController::LoadBanner() {
    // The request names Bottom itself, whatever position SetBannerPosition was last given.
    if (bannerAd) bannerAd->LoadAd(PAGBannerRequest{bannerSize, PAGBannerPosition::Bottom});
}

void BannerController::ShowBanner() {
    if (bannerAd) bannerAd->Show();
}

void BannerController::SetBannerPosition(PAGBannerPosition position) {
    if (bannerAd) bannerAd->SetPosition(position);
}

void BannerController::DestroyBanner() {
    // The pointer is kept after Destroy, so the null tests in the other methods still pass. To get
    // another ad, build a new controller, as PangleBannerWorker::LoadAd does.
    if (bannerAd) bannerAd->Destroy();
}

// Follows the same pattern as BannerController, without a size or position. The dismissed callback
// is the one PangleInterstitialWorker uses to fetch its next ad.
InterstitialAdController::InterstitialAdController(const std::string& slotId, AdCallback loadSucceeded,
                                                   AdCallback loadFailed, AdCallback shown, AdCallback dismissed)
    : interstitialAd(PAGInterstitialAd::Create(slotId)) {
    interstitialAd->OnAdLoaded += LogThen(relay_, "Zorvik-[PAGInterstitial]-[Load]:success", std::move(loadSucceeded));
    interstitialAd->OnAdLoadFailed += relay_.BindArgs<int, std::string>(
        [loadFailed = std::move(loadFailed)](int code, const std::string& message) {
            engine::Log("Zorvik-[PAGInterstitial]-[Load]:failed, code ={0}, error message = {1}", code, message);
            ads::Invoke(loadFailed);
        });
    interstitialAd->OnAdShowed += LogThen(relay_, "Zorvik-[PAGInterstitial]-[interaction]:show", std::move(shown));
    interstitialAd->OnAdClicked += LogThen(relay_, "Zorvik-[PAGInterstitial]-[interaction]:click", nullptr);
    interstitialAd->OnAdDismissed +=
        LogThen(relay_, "Zorvik-[PAGInterstitial]-[interaction]:dismiss", std::move(dismissed));
}

void InterstitialAdController::LoadInterstitialAd() {
    // Needs no stored settings: the slot was fixed when the ad was created, and the request is a
    // default one.
    if (interstitialAd) interstitialAd->LoadAd(PAGInterstitialRequest{});
}

void InterstitialAdController::ShowInterstitialAd() {
    if (interstitialAd) interstitialAd->Show();
}

void InterstitialAdController::DestroyInterstitialAd() {
    // As with the banner, the ad object stays referenced until the controller itself is replaced
    // or destroyed.
    if (interstitialAd) interstitialAd->Destroy();
}

// Unlike the other controllers, this one offers no shown or dismissed callback. A show is reported
// to the owner only as a reward earned or a reward failed, and closing the ad is merely logged.
RewardController::RewardController(const std::string& slotId, AdCallback loadSucceeded, AdCallback loadFailed,
                                   AdCallback earnedReward, AdCallback earnedRewardFailed)
    : rewardedAd(PAGRewardedAd::Create(slotId)) {
    rewardedAd->OnAdLoaded += LogThen(relay_, "Zorvik-[PAGRewarded]-[load]:successfully", std::move(loadSucceeded));
    rewardedAd->OnAdLoadFailed += relay_.BindArgs<int, std::string>(
        [loadFailed = std::move(loadFailed)](int code, const std::string& message) {
            engine::Log("Zorvik-[PAGRewarded]-[load]:failed, code ={0}, error message = {1}", code, message);
            ads::Invoke(loadFailed);
        });
    rewardedAd->OnAdShowed += LogThen(relay_, "Zorvik-[PAGRewarded]-[interaction]:show", nullptr);
    rewardedAd->OnAdClicked += LogThen(relay_, "Zorvik-[PAGRewarded]-[interaction]:click", nullptr);
    rewardedAd->OnAdDismissed += LogThen(relay_, "Zorvik-[PAGRewarded]-[interaction]:dismiss", nullptr);
    // The amount and name are logged but not passed on. An item of 5 coins and one of 1 gem look
    // the same to the callback, so the size of the reward has to be decided by whoever supplied
    // it.
    rewardedAd->OnUserEarnedReward += relay_.BindArgs<PAGRewardItem>(
        [earnedReward = std::move(earnedReward)](const PAGRewardItem& item) {
            engine::Log("Zorvik-[PAGRewarded]-[interaction]:User earned reward, amount = {0}, reward name ={1}",
                        item.rewardAmount, item.rewardName);
            ads::Invoke(earnedReward);
        });
    // This is about granting the reward after a show; a failed load goes to loadFailed above
    // instead.
    rewardedAd->OnUserEarnedRewardFail += relay_.BindArgs<int, std::string>(
        [earnedRewardFailed = std::move(earnedRewardFailed)](int code, const std::string& message) {
            engine::Log("Zorvik-[PAGRewarded]-[interaction]:User earned reward failed, error code =  {0}, message = {1}",
                        code, message);
            ads::Invoke(earnedRewardFailed);
        });
}

void RewardController::LoadRewardAd() {
    if (rewardedAd) rewardedAd->LoadAd(PAGRewardedRequest{});
}

void RewardController::ShowRewardAd() {
    if (rewardedAd) rewardedAd->Show();
}

void RewardController::DestroyRewardAd() {
    // HasAd still answers true after this call, because rewardedAd is not reset.
    if (rewardedAd) rewardedAd->Destroy();
}

}  // namespace ads::pangle
