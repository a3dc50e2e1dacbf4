#pragma once
#include "ads/configuration/AdsDataIDManager.h"
#include "ads/front/AdsInitManager.h"
#include "ads/mediation/BannerWorkerManager.h"
#include "ads/mediation/InterstitialWorkerManager.h"
#include "ads/mediation/RewardWorkerManager.h"

#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace companion { class ProcessDeepLinkMngr; }

namespace ads {

// The front of the ads layer and the only ads object the game touches: starts the networks,
// analytics and the companion bridge, serves show and hide requests through the mediation
// managers once the networks are up, reports statistics and runs the deep-link tasks.
// Lives on a persistent object; everything runs on the main thread.
class OxanAdsManager : public engine::Component {
public:
    OxanAdsManager();
    ~OxanAdsManager() override;

    static OxanAdsManager* Instance;

    // Scene components that host the Meta ad views; may be missing.
    FacebookBannerHandler* facebookBannerHandler = nullptr;
    FacebookInterstitialHandler* facebookInterstitialHandler = nullptr;
    FacebookRewardHandler* facebookRewardHandler = nullptr;

    void InitAll();

    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAd();
    // success runs after WatchAdVideoStatistics; noAds at once when nothing can be shown.
    void ShowRewardAd(AdCallback successCallback, AdCallback noAdsCallback);
    void ShowBannerAd(AdsPlatform platform, AdCallback failCallback);
    void ShowInterstitialAd(AdsPlatform platform, AdCallback failCallback);
    // Hands success on unwrapped: reports no statistics.
    void ShowRewardAd(AdsPlatform platform, AdCallback successCallback, AdCallback noAdsCallback);

    bool GetHasTokenStatistics();
    void UpdateLuckWheelStatistics();
    void UpdateLevelStatistics(int levelNum);

    // Sets what a deep link of taskID opens; only IDs listed in the configuration's tasks.
    void AddDeepLinkTask(const std::string& taskID, AdCallback task);

    bool Started() const { return rewardWorkerManager != nullptr; }  // managers built
    const std::optional<AdsDataIDManager>& Config() const { return adsDataIDManager; }
    const AdsInitManager* InitManager() const { return adsInitManager.get(); }
    BannerWorkerManager* Banners() const { return bannerWorkerManager.get(); }
    InterstitialWorkerManager* Interstitials() const { return interstitialWorkerManager.get(); }
    RewardWorkerManager* Rewards() const { return rewardWorkerManager.get(); }
    const std::map<std::string, AdCallback>& DeepLinkDic() const { return deepLinkDic; }
    companion::ProcessDeepLinkMngr* DeepLinks() const { return processDeepLinkMngr.get(); }

    void OnDestroy() override;

private:
    void Init();
    void WatchAdVideoStatistics();
    void InitDeepLinkDic();
    void DeepLinkCallback(const std::string& type, const std::string& token);
    engine::Routine OpenTypePanel(std::string type);
    void SetAndroidToken(const std::string& token);
    bool HasDeepLinkTask(const std::string& type) const;

    std::optional<AdsDataIDManager> adsDataIDManager;
    std::unique_ptr<BannerWorkerManager> bannerWorkerManager;
    std::unique_ptr<InterstitialWorkerManager> interstitialWorkerManager;
    std::unique_ptr<RewardWorkerManager> rewardWorkerManager;
    std::unique_ptr<AdsInitManager> adsInitManager;  // destroyed first: no late report builds managers
    std::unique_ptr<companion::ProcessDeepLinkMngr> processDeepLinkMngr;
    std::map<std::string, AdCallback> deepLinkDic;
    // The routine waiting for each task's registration: one per task, however many links come.
    std::map<std::string, engine::RoutineHandle> pendingDeepLinks;
};

}  // namespace ads
