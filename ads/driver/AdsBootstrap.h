#pragma once
#include <string>

namespace engine { class Engine; }

namespace ads {

class OxanAdsManager;

struct AdsBootOptions {
    std::string adsConfigFile;    // --ads-config: replaces "OxanAdsAndroidData" for the run
    std::string adsNetworksFile;  // --ads-networks: replaces the simulated networks' behaviour
    std::string launchLink;       // --link: the app link the game was launched with
};

// What the ads layer needs before the first frame: the per-run content files (validated
// here; throws AdsContentError), the network adapters, the launch link and the `ad` driver.
void BootAds(engine::Engine& engine, const AdsBootOptions& options);

// The view manager's creation step: the persistent "OxanAdsManager" object with the front,
// created and started (InitAll) once per run; later calls return the same front.
OxanAdsManager& StartAdsFront();

}  // namespace ads
