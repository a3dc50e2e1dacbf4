/*
 * Counts network start-ups and runs one completion when the last counted network has reported. The
 * constructor fixes the expected count, then builds one start-up object per enabled network, whose
 * report leads back to AdsLoadFinish.
 */
#include "ads/front/AdsInitManager.h"

#include "engine/core/Log.h"

namespace ads {

AdsInitManager::AdsInitManager(const AdsDataIDManager& config, std::function<void()> completion)
    : AdsLoadFinishCallback(std::move(completion)) {
    // Settled before any report: Meta reports inside its own constructor.
    adsLoadCount = int32_t(config.GoogleAds) + int32_t(config.FacebookAds) + int32_t(config.IronSourceAds) +
                   int32_t(config.PangleAds);
    auto report = [this] { AdsLoadFinish(); };
    if (config.UnityAds) unityAds = std::make_unique<UnityAds>(config.UnityAppID);
    if (config.GoogleAds) googleAds = std::make_unique<GoogleAds>(report);
    if (config.FacebookAds) facebookAds = std::make_unique<FacebookAds>(report);
    if (config.IronSourceAds) ironSourceAds = std::make_unique<IronSourceAds>(config.IronSourceAppID, report);
    if (config.PangleAds) pangleAds = std::make_unique<PangleAds>(config.PangleAppID, report);
}

void AdsInitManager::AdsLoadFinish() {
    ++adsLoadNum;
    // With Google and Pangle on, the count is 2 and the second report runs the completion. With no
    // counted network on, no report arrives here.
    if (adsLoadNum != adsLoadCount) return;
    engine::Log("各广告平台初始化完成~");
    if (AdsLoadFinishCallback) AdsLoadFinishCallback();
}

}  // namespace ads
