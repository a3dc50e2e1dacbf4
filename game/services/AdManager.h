#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Varnel {

// The round's states, defined with the round's vocabulary (game/round/GameEnums.h); the
// services sit below the round, so they see the type only.
enum class IngameState : int32_t;
class AdmobController;

enum class BannerAdType : int32_t { NONE = 0, ADMOB = 1, UNITY = 2 };
enum class InterstitialAdType : int32_t { UNITY = 0, ADMOB = 1 };
enum class RewardedAdType : int32_t { UNITY = 0, ADMOB = 1 };

struct InterstitialAdConfig {
    IngameState GameStateForShowingAd = IngameState{2};  // Ingame_GameOver
    int32_t GameStateCountForShowingAd = 3;
    float ShowAdDelay = 0.2f;
    std::vector<InterstitialAdType> ListInterstitialAdType;
};

// The game template's ad manager: the Google banner and interstitials on round states, and
// whether a rewarded offer (revive, double coins, free coins) is made, from its list alone.
class AdManager : public engine::Component {
public:
    BannerAdType bannerAdType = BannerAdType::NONE;
    float showingBannerAdDelay = 0.5f;
    std::vector<InterstitialAdConfig> listShowInterstitialAdConfig;
    float showingRewardedVideoAdDelay = 0.2f;
    std::vector<RewardedAdType> listRewardedAdType;
    int32_t minRewardedCoins = 100;
    int32_t maxRewardedCoins = 150;
    float rewardDelay = 0.2f;
    engine::Ref<Varnel::AdmobController> admobController;
    // The round controller's state-change event, handed in by whoever builds the services.
    engine::Event<Varnel::IngameState>* gameStateChanged = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void GameManager_GameStateChanged(IngameState state);
    // True exactly when the list reaches a UNITY entry; Google's template path never is ready.
    bool IsRewardedVideoAdReady();
    void ShowRewardedVideoAd();
    void OnRewardedVideoClosed(bool isFinishedVideo);

    const std::vector<int32_t>& ListShowAdCount() const { return listShowAdCount; }
    RewardedAdType ReadyAdType() const { return readyAdType; }

private:
    std::vector<int32_t> listShowAdCount;
    RewardedAdType readyAdType = RewardedAdType::UNITY;
    bool isCalledback = false;
    bool isRewarded = false;
    engine::Event<Varnel::IngameState>::Id stateHandler_ = 0;
    bool stateFieldSet_ = false;
};

// The authored values of the ad manager and its Google controller (content/ads/AdManager.json).
struct AdManagerSettings {
    BannerAdType bannerAdType = BannerAdType::NONE;
    float showingBannerAdDelay = 0.5f;
    std::vector<InterstitialAdConfig> listShowInterstitialAdConfig;
    float showingRewardedVideoAdDelay = 0.2f;
    std::vector<RewardedAdType> listRewardedAdType;
    std::string androidAdmobAppId, androidBannerId, androidInterstitialId, androidRewardedBaseVideoId;
};

constexpr std::string_view kAdManagerFile = "content/ads/AdManager.json";

// Reads and checks the settings; a bad file is refused with "file: entry: field: rule".
bool LoadAdManagerSettings(std::string_view text, std::string_view fileName, AdManagerSettings& out, std::string& error);
// Puts the settings on the manager and on its controller (before the manager starts).
void ApplyAdManagerSettings(const AdManagerSettings& settings, AdManager& manager);

}  // namespace Varnel
