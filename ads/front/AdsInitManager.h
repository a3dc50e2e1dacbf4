#pragma once
#include "ads/configuration/AdsDataIDManager.h"
#include "ads/front/AdsStartups.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace ads {

// Starts the switched-on networks and calls the completion once every counted network
// (Google, Meta, ironSource, Pangle; Unity Ads is started but never counted) has reported.
// Reports arrive on the main thread.
class AdsInitManager {
public:
    AdsInitManager(const AdsDataIDManager& config, std::function<void()> completion);

    int32_t AdsLoadNum() const { return adsLoadNum; }
    int32_t AdsLoadCount() const { return adsLoadCount; }

private:
    void AdsLoadFinish();

    std::unique_ptr<GoogleAds> googleAds;
    std::unique_ptr<FacebookAds> facebookAds;
    std::unique_ptr<IronSourceAds> ironSourceAds;
    std::unique_ptr<PangleAds> pangleAds;
    std::unique_ptr<UnityAds> unityAds;
    int32_t adsLoadNum = 0;
    int32_t adsLoadCount = 0;
    std::function<void()> AdsLoadFinishCallback;
};

}  // namespace ads
