/*
 * Brings the ads layer up in two steps. BootAds installs the run's content files, network
 * adapters, script driver and test view; StartAdsFront then builds the front object and starts it.
 * BootAds has to come first, because starting the front loads the configuration and looks up the
 * registered adapters.
 */
#include "ads/driver/AdsBootstrap.h"

#include "ads/adapters/FacebookHandlers.h"
#include "ads/configuration/AdsDataIDManager.h"
#include "ads/driver/AdsDriver.h"
#include "ads/front/OxanAdsManager.h"
#include "ads/mediation/NetworkRegistry.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/testads/TestAdView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppLinks.h"

namespace ads {

void BootAds(engine::Engine& engine, const AdsBootOptions& options) {
    if (!options.adsConfigFile.empty()) AdsDataIDManager::UseFile(options.adsConfigFile);
    if (!options.adsNetworksFile.empty()) sim::UseNetworkSettingsFile(options.adsNetworksFile);
    // A launch link that is already present takes precedence over the option.
    if (!options.launchLink.empty() && engine::Engine::Get().appLinks().LaunchLink().empty())
        engine::Engine::Get().appLinks().SetLaunchLink(options.launchLink);
    RegisterNetworkAdapters();
    RegisterAdsDriver(engine);
    TestAdView::Ensure();
}

OxanAdsManager& StartAdsFront() {
    if (OxanAdsManager::Instance) return *OxanAdsManager::Instance;
    engine::GameObject& object = engine::GameObject::Create("OxanAdsManager");
    auto& front = object.AddComponent<OxanAdsManager>();
    // The handlers are set before InitAll because the front passes them to its worker managers,
    // possibly during that call.
    front.facebookBannerHandler = &object.AddComponent<FacebookBannerHandler>();
    front.facebookInterstitialHandler = &object.AddComponent<FacebookInterstitialHandler>();
    front.facebookRewardHandler = &object.AddComponent<FacebookRewardHandler>();
    front.InitAll();
    return front;
}

}  // namespace ads
