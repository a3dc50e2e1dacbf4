/*
 * Gives the game banner, interstitial and rewarded ad objects with the method and event names of
 * the Google SDK. The public calls are thin forwards to SimulatedAd, which later calls the private
 * hooks, and these raise the public events. Listeners should be in place before LoadAd, since the
 * outcome is told through events and not through a return value. A request carries no data, so two
 * loads of the same object ask for the same thing.
 */
#pragma once
#include "ads/networks/SdkEvent.h"
#include "ads/networks/SimulatedAd.h"

#include <memory>
#include <string>

// The simulated Google Mobile Ads SDK, shaped like its C# surface.
namespace ads::sim::google {

// Empty on purpose of its use here: LoadAd takes one to keep the SDK's signature and never reads
// it.
struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
    std::string ToString() const;
};
using LoadAdError = AdError;

struct Reward {
    std::string Type;
    double Amount = 0;
};

// Plain width and height; the named sizes are defined in the source file because the type is still
// incomplete at this point and cannot hold constants of itself by value.
struct AdSize {
    int width, height;
    static const AdSize Banner;       // 320 × 50
    static const AdSize SmartBanner;  // the full width of the screen (width 0), 50 high
};

enum class AdPosition { Bottom };

struct InitializationStatus {};

class MobileAds {
public:
    // Starts the SDK; `initCompleteAction` is raised on the network's event thread.
    static void Initialize(std::function<void(InitializationStatus)> initCompleteAction);
};

class BannerView : public SimulatedAd {
public:
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
    BannerView(const std::string& adUnitId, AdSize size);

    SdkEvent<> OnAdLoaded;
    SdkEvent<LoadAdError> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;  // the user opened the ad's landing page
    SdkEvent<> OnAdClosed;   // the user came back from it

    void LoadAd(const AdRequest&) { Load(); }
    // The base's result is discarded, so the caller gets no direct answer about whether the banner
    // appeared.
    void Show() { SimulatedAd::Show(); }
    void Hide() { SimulatedAd::Hide(); }
    void Destroy() { SimulatedAd::Destroy(); }

    const AdSize size;

private:
    void OnLoaded() override;
    void OnLoadFailed(const Failure& failure) override;
    void OnClicked() override;
};

class InterstitialAd : public SimulatedAd {
public:
    static std::shared_ptr<InterstitialAd> Create(const std::string& adUnitId);
    explicit InterstitialAd(const std::string& adUnitId);

    SdkEvent<> OnAdLoaded;
    SdkEvent<LoadAdError> OnAdFailedToLoad;
    // Raised when the ad is shown, unlike BannerView, where the event of the same name follows a
    // click.
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;

    void LoadAd(const AdRequest&) { Load(); }
    void Show() { SimulatedAd::Show(); }
    void Destroy() { SimulatedAd::Destroy(); }

private:
    void OnLoaded() override;
    void OnLoadFailed(const Failure& failure) override;
    void OnShown() override;
    void OnClosed(bool watched) override;
};

class RewardedAd : public SimulatedAd {
public:
    static std::shared_ptr<RewardedAd> Create(const std::string& adUnitId);
    explicit RewardedAd(const std::string& adUnitId);

    SdkEvent<> OnAdLoaded;
    SdkEvent<LoadAdError> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    // The only format here with a show-failure event; InterstitialAd and BannerView do not
    // override that hook.
    SdkEvent<AdError> OnAdFailedToShow;
    // Raised separately from OnAdClosed, which says nothing about whether a reward was earned.
    SdkEvent<Reward> OnUserEarnedReward;
    SdkEvent<> OnAdClosed;

    void LoadAd(const AdRequest&) { Load(); }
    void Show() { SimulatedAd::Show(); }
    void Destroy() { SimulatedAd::Destroy(); }

private:
    void OnLoaded() override;
    void OnLoadFailed(const Failure& failure) override;
    void OnShown() override;
    void OnShowFailed(const Failure& failure) override;
    void OnRewarded() override;
    void OnClosed(bool watched) override;
};

}  // namespace ads::sim::google
