/*
 * Ties each ad platform to a start routine and to factories for its banner, interstitial and
 * reward workers, then hands the bundle to NetworkRegistry. RegisterNetworkAdapters only stores
 * lambdas: no SDK is started and no worker is built until one of them is called. A start routine
 * takes the app-level id and reports through its Started callback, where a default
 * NetworkStartResult stands for success. The factories share one signature for all platforms, and
 * the worker types decide at compile time which arguments they use.
 */
#include "ads/adapters/FacebookWorkers.h"
#include "ads/adapters/GoogleWorkers.h"
#include "ads/adapters/IronSourceWorkers.h"
#include "ads/adapters/PangleWorkers.h"
#include "ads/adapters/UnityWorkers.h"
#include "ads/mediation/NetworkRegistry.h"
#include "ads/networks/AudienceNetwork.h"
#include "ads/networks/IronSource.h"
#include "ads/networks/PangleSdk.h"
#include "ads/networks/UnityAdvertisement.h"

namespace ads {
namespace {

using Started = std::function<void(const NetworkStartResult&)>;

// Folds the two outcomes of Unity's listener interface into one Started call, so Unity reports in
// the same form as the other platforms.
class UnityStartListener : public sim::unity::IUnityAdsInitializationListener {
public:
    explicit UnityStartListener(Started started) : started_(std::move(started)) {}
    void OnInitializationComplete() override { started_(NetworkStartResult{}); }
    void OnInitializationFailed(sim::unity::UnityAdsInitializationError error, const std::string& message) override {
        // The fields go in as success flag, numeric code, error name, message.
        started_(NetworkStartResult{false, int(error), std::string(sim::unity::ToString(error)), message});
    }

private:
    Started started_;
};

// Each factory picks the richest constructor its worker has: unit and handler, then unit alone,
// then no arguments. PangleBannerWorker takes one string, so it gets the unit and the handler is
// dropped; IronSourceBannerWorker gets neither. The choice must stay if constexpr, since a plain
// if would also compile the make_unique calls whose constructor the worker lacks.
template <class Banner, class Interstitial, class Reward>
void Bind(AdsPlatform platform, std::function<void(const std::string&, Started)> start,
          std::function<void()> selfCheck = nullptr) {
    NetworkBinding binding;
    binding.start = std::move(start);
    // Stays an empty std::function unless a check was passed, and calling an empty one throws, so
    // test it before use.
    binding.selfCheck = std::move(selfCheck);
    binding.banner = [](const std::string& unit, FacebookBannerHandler* handler) -> std::unique_ptr<BannerWorkerBase> {
        if constexpr (std::is_constructible_v<Banner, std::string, FacebookBannerHandler*>) return std::make_unique<Banner>(unit, handler);
        else if constexpr (std::is_constructible_v<Banner, std::string>) return std::make_unique<Banner>(unit);
        else return std::make_unique<Banner>();
    };
    binding.interstitial = [](const std::string& unit, FacebookInterstitialHandler* handler) -> std::unique_ptr<InterstitialWorkerBase> {
        if constexpr (std::is_constructible_v<Interstitial, std::string, FacebookInterstitialHandler*>) return std::make_unique<Interstitial>(unit, handler);
        else if constexpr (std::is_constructible_v<Interstitial, std::string>) return std::make_unique<Interstitial>(unit);
        else return std::make_unique<Interstitial>();
    };
    binding.reward = [](const std::string& unit, FacebookRewardHandler* handler) -> std::unique_ptr<RewardWorkerBase> {
        if constexpr (std::is_constructible_v<Reward, std::string, FacebookRewardHandler*>) return std::make_unique<Reward>(unit, handler);
        else if constexpr (std::is_constructible_v<Reward, std::string>) return std::make_unique<Reward>(unit);
        else return std::make_unique<Reward>();
    };
    NetworkRegistry::Bind(platform, std::move(binding));
}

}  // namespace

void RegisterNetworkAdapters() {
    Bind<GoogleBannerWorker, GoogleInterstitialWorker, GoogleRewardWorker>(
        AdsPlatform::Google, [](const std::string&, Started started) {
            sim::google::MobileAds::Initialize([started](sim::google::InitializationStatus) { started({}); });
        });
    Bind<FacebookBannerWorker, FacebookInterstitialWorker, FacebookRewardWorker>(
        AdsPlatform::FaceBook, [](const std::string&, Started started) {
            sim::meta::AudienceNetworkAds::Initialize();
            // Runs before the start routine returns, because no completion callback is passed to
            // Initialize here.
            started({});
        });
    Bind<IronSourceBannerWorker, IronSourceInterstitialWorker, IronSourceRewardWorker>(
        AdsPlatform::IronSource,
        [](const std::string& appKey, Started started) {
            sim::ironsource::IronSource::Agent().init(appKey);
            sim::ironsource::IronSourceEvents::Current().onSdkInitializationCompletedEvent += [started] { started({}); };
        },
        [] { sim::ironsource::IronSource::Agent().validateIntegration(); });
    Bind<UnityBannerWorker, UnityInterstitialWorker, UnityRewardWorker>(
        AdsPlatform::Unity, [](const std::string& gameId, Started started) {
            sim::unity::Advertisement::Initialize(gameId, false, std::make_shared<UnityStartListener>(std::move(started)));
        });
    Bind<PangleBannerWorker, PangleInterstitialWorker, PangleRewardWorker>(
        AdsPlatform::Pangle, [](const std::string& appId, Started started) {
            sim::pangle::PAGConfig config{appId, true, {{"app_name", "Pangle Demo"}}};
            sim::pangle::PAGSdk::Init(config, [started](bool success, int code, std::string message) {
                // Pangle passes no error name, so a fixed one is filled in on failure: (false, 7,
                // "x") becomes {false, 7, "InitFailed", "x"}, while a success leaves the name
                // empty.
                started(NetworkStartResult{success, code, success ? "" : "InitFailed", std::move(message)});
            });
        });
}

}  // namespace ads
