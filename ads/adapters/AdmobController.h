#pragma once
#include "ads/mediation/MainThreadRelay.h"
#include "ads/networks/GoogleMobileAds.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Varnel {

// The game template's own Google Mobile Ads client: one banner and one interstitial, asked
// for by the template ad manager. It never starts the SDK; the ads front's start-up does.
class AdmobController : public engine::Component {
public:
    std::string androidAdmobAppId;
    std::string androidBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedBaseVideoId;
    ads::sim::google::AdPosition bannerPosition = ads::sim::google::AdPosition::Bottom;
    std::shared_ptr<ads::sim::google::BannerView> bannerView;
    std::shared_ptr<ads::sim::google::InterstitialAd> interstitial;
    bool isCompletedRewardedVideo = false;
    // The ad manager's OnRewardedVideoClosed (the manager sits above this folder).
    std::function<void(bool isFinishedVideo)> rewardedVideoClosed;

    void LoadAndShowBanner(float delay);
    engine::Routine CRLoadAndShowBanner(float delay);
    void HideBanner();

    void RequestInterstitial();
    bool IsInterstitialReady();
    void ShowInterstitial(float delay);
    engine::Routine CRShowInterstitial(float delay);
    void HandleInterstitialClosed();

    void RequestRewardedVideo() {}
    bool IsRewardedVideoReady() const { return false; }
    void ShowRewardedVideo(float delay);
    engine::Routine CRShowRewardedVideoAd(float delay);
    void HandleRewardBasedVideoRewarded() { isCompletedRewardedVideo = true; }
    void HandleRewardBasedVideoClosed();

    void OnDestroy() override;

private:
    // The SDK raises its events on its own thread; the controller takes them on the main one.
    ads::MainThreadRelay relay_;
};

}  // namespace Varnel
