/*
 * Front of the ads layer: it loads the configuration, starts the networks and forwards requests to
 * the banner, interstitial and rewarded managers. Those managers are built by the completion given
 * to AdsInitManager, so requests test for them first. It also routes deep links: configured task
 * IDs become keys, the game attaches actions to them, and an arriving link starts a routine that
 * waits for its action.
 */
#include "ads/front/OxanAdsManager.h"

#include "ads/front/OxanAdsConstants.h"
#include "ads/front/UmengAnalytics.h"
#include "ads/networks/AdsContent.h"
#include "platform/companion/OxanOnlineGameHelper.h"
#include "platform/companion/ProcessDeepLinkMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ads {

using companion::OxanOnlineGameHelper;

OxanAdsManager* OxanAdsManager::Instance = nullptr;

OxanAdsManager::OxanAdsManager() = default;
OxanAdsManager::~OxanAdsManager() = default;

void OxanAdsManager::InitAll() {
    // Published before Init, so even after a refused configuration StartAdsFront returns this
    // front instead of building another.
    Instance = this;
    gameObject().DontDestroyOnLoad();
    Init();
}

void OxanAdsManager::OnDestroy() {
    // Leaves Instance alone if another front has taken it over.
    if (Instance == this) Instance = nullptr;
}

void OxanAdsManager::Init() {
    try {
        adsDataIDManager = AdsDataIDManager::Load(OxanAdsConstants::AdsDataIDManagerAndroidResPath);
    } catch (const AdsContentError& e) {
        engine::Log("Zorvik Error: the ads configuration cannot be used: {}", e.what());
        // The managers stay null: banner and interstitial requests then do nothing, and rewarded
        // requests call their no-ads callback.
        return;
    }
    const AdsDataIDManager& config = *adsDataIDManager;

    // If Meta is the only counted network, this completion runs inside the constructor, before
    // adsInitManager is assigned. It must therefore rely only on members set earlier, such as the
    // configuration and the handlers.
    adsInitManager = std::make_unique<AdsInitManager>(config, [this] {
        bannerWorkerManager = std::make_unique<BannerWorkerManager>(*adsDataIDManager, facebookBannerHandler);
        interstitialWorkerManager =
            std::make_unique<InterstitialWorkerManager>(*adsDataIDManager, facebookInterstitialHandler);
        rewardWorkerManager = std::make_unique<RewardWorkerManager>(*adsDataIDManager, facebookRewardHandler);
    });

    UmengAnalytics::Start(config.UMengID, "Google Play");
    UmengAnalytics::SetLogEnabled(true);

    OxanOnlineGameHelper::Instance().Init(config.isLocal, int(config.MobileType));
    OxanOnlineGameHelper::Instance().InitStatistics(config.MobileApiKey);

    // For another MobileType the task keys are not filled in here, so AddDeepLinkTask finds no
    // match for an ID.
    if (config.MobileType == MobileApiType::Merrow) {
        InitDeepLinkDic();  // first: the processor hands the launch link over at once
        processDeepLinkMngr = std::make_unique<companion::ProcessDeepLinkMngr>(
            [this](const std::string& type, const std::string& token) { DeepLinkCallback(type, token); });
    }
}

void OxanAdsManager::ShowBannerAd() {
    if (bannerWorkerManager) bannerWorkerManager->ShowAd();
}

void OxanAdsManager::HideBannerAd() {
    if (bannerWorkerManager) bannerWorkerManager->HideAd();
}

void OxanAdsManager::ShowInterstitialAd() {
    if (interstitialWorkerManager) interstitialWorkerManager->ShowAd();
}

void OxanAdsManager::ShowRewardAd(AdCallback successCallback, AdCallback noAdsCallback) {
    if (!rewardWorkerManager) {
        ads::Invoke(noAdsCallback);
        return;
    }
    rewardWorkerManager->ShowAd(
        [this, successCallback = std::move(successCallback)] {
            // Sent only on success, and before the caller's own callback runs.
            WatchAdVideoStatistics();
            ads::Invoke(successCallback);
        },
        std::move(noAdsCallback));
}

// While the manager is missing, failCallback is not called; the rewarded form below does call its
// no-ads callback.
void OxanAdsManager::ShowBannerAd(AdsPlatform platform, AdCallback failCallback) {
    if (bannerWorkerManager) bannerWorkerManager->ShowAd(platform, std::move(failCallback));
}

void OxanAdsManager::ShowInterstitialAd(AdsPlatform platform, AdCallback failCallback) {
    if (interstitialWorkerManager) interstitialWorkerManager->ShowAd(platform, std::move(failCallback));
}

// The callbacks pass through unwrapped, so this form does not send the watch statistic itself.
void OxanAdsManager::ShowRewardAd(AdsPlatform platform, AdCallback successCallback, AdCallback noAdsCallback) {
    if (rewardWorkerManager) rewardWorkerManager->ShowAd(platform, std::move(successCallback), std::move(noAdsCallback));
    else ads::Invoke(noAdsCallback);
}

bool OxanAdsManager::GetHasTokenStatistics() { return OxanOnlineGameHelper::Instance().GetHasToken(); }

void OxanAdsManager::UpdateLuckWheelStatistics() { OxanOnlineGameHelper::Instance().UpdateLuckWheel(); }

void OxanAdsManager::UpdateLevelStatistics(int levelNum) { OxanOnlineGameHelper::Instance().UpdateLevel(levelNum); }

void OxanAdsManager::WatchAdVideoStatistics() { OxanOnlineGameHelper::Instance().WatchAdVideo(); }

void OxanAdsManager::AddDeepLinkTask(const std::string& taskID, AdCallback task) {
    auto it = deepLinkDic.find(taskID);
    if (it == deepLinkDic.end()) {
        engine::Log("Zorvik The taskID is error ! Please check!");
        return;
    }
    // Replaces any earlier action for the task. A link that is already waiting picks the new one
    // up on a later frame.
    it->second = std::move(task);
}

void OxanAdsManager::InitDeepLinkDic() {
    // A key marks a task as configured, while its empty action means nothing is registered yet;
    // HasDeepLinkTask needs both.
    for (const std::string& task : adsDataIDManager->tasks) deepLinkDic.emplace(task, nullptr);
}

void OxanAdsManager::DeepLinkCallback(const std::string& type, const std::string& token) {
    if (!deepLinkDic.contains(type)) {
        engine::Log("Zorvik deep link ignored: its task is not among the configured tasks");
    } else if (auto it = pendingDeepLinks.find(type);
               it == pendingDeepLinks.end() || !engine::Engine::Get().routines().IsRunning(it->second)) {
        pendingDeepLinks[type] = StartRoutine(OpenTypePanel(type));
    }
    // The token is handed over even when the task is unknown or already pending.
    SetAndroidToken(token);
}

bool OxanAdsManager::HasDeepLinkTask(const std::string& type) const {
    auto it = deepLinkDic.find(type);
    return it != deepLinkDic.end() && it->second;
}

// Takes type by value because the routine can outlive the caller's string. An action already
// registered runs without waiting a frame, and it stays registered for later links.
engine::Routine OxanAdsManager::OpenTypePanel(std::string type) {
    while (!HasDeepLinkTask(type)) co_await engine::NextFrame{};
    engine::Log("Zorvik 打开面板操作，type:{}", type);
    // Looked up again: the wait may have outlived an earlier registration.
    if (auto it = deepLinkDic.find(type); it != deepLinkDic.end()) ads::Invoke(it->second);
}

void OxanAdsManager::SetAndroidToken(const std::string& token) {
    engine::Log("Zorvik SetAndroidToken: handing the statistics token to the companion SDK");
    OxanOnlineGameHelper::Instance().setStatisticsToken(token);
}

}  // namespace ads
