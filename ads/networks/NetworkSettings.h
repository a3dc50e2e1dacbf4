#pragma once
#include "ads/testads/AdsPlatform.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <string_view>

namespace ads::sim {

// How one simulated network behaves; authored in content/ads/networks.json, one object per
// network keyed by its AdsPlatform name. Seconds are on the engine's unscaled clock.
struct NetworkBehaviour {
    double startDelay = 0.5;
    double loadDelayMin = 0.5;
    double loadDelayMax = 1.5;
    double fillRate = 1;        // chance that a load finds an ad
    double showFailRate = 0;    // chance that a show fails
    double startFailRate = 0;   // chance that the SDK reports a failed start-up
    double rewardFailRate = 0;  // chance that a watched video's reward is refused (Pangle)
    double videoLength = 5;     // seconds a full-screen ad plays before it can be closed as watched
    bool networkThread = true;  // eventThread "network": events are raised on the network's own thread
    bool lockstep = true;       // each frame waits until the thread has raised every due event
};

struct NetworkSettings {
    std::array<NetworkBehaviour, 5> networks{};
    const NetworkBehaviour& For(AdsPlatform platform) const { return networks[size_t(platform)]; }
    NetworkBehaviour& For(AdsPlatform platform) { return networks[size_t(platform)]; }
    // All five networks behaving alike, as tests and benchmarks want them.
    static NetworkSettings Uniform(const NetworkBehaviour& behaviour);
};

// Throws AdsContentError naming the file, the field and the rule.
NetworkSettings ParseNetworkSettings(const nlohmann::json& json, const std::string& file);
NetworkSettings LoadNetworkSettings(const std::string& path);

// The settings of this run: the built-in content/ads/networks.json unless replaced (--ads-networks FILE).
constexpr std::string_view kNetworksFile = "content/ads/networks.json";
const NetworkSettings& CurrentNetworkSettings();
void UseNetworkSettings(const NetworkSettings& settings);
void UseNetworkSettingsFile(const std::string& path);  // throws AdsContentError
void UseDefaultNetworkSettings();

}  // namespace ads::sim
