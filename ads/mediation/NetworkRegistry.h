#pragma once
#include "ads/mediation/WorkerBases.h"
#include "ads/testads/AdsPlatform.h"

#include <functional>
#include <memory>
#include <string>

namespace ads {

class FacebookBannerHandler;
class FacebookInterstitialHandler;
class FacebookRewardHandler;

// What a network's SDK says when its start-up has finished.
struct NetworkStartResult {
    bool success = true;
    int code = 0;
    std::string error;    // the error's name, empty on success
    std::string message;
};

// How the start-up classes and the mediation managers reach one network: start its SDK and
// build its three workers. The handler arguments matter to the Meta workers only and may
// be null. `started` may be called on any thread; the start-up classes move it to the main
// thread themselves.
struct NetworkBinding {
    std::function<void(const std::string& appId,
                       std::function<void(const NetworkStartResult&)> started)> start;
    std::function<void()> selfCheck;  // the SDK's integration self-check, where it has one
    std::function<std::unique_ptr<BannerWorkerBase>(
        const std::string& unit, FacebookBannerHandler* handler)> banner;
    std::function<std::unique_ptr<InterstitialWorkerBase>(
        const std::string& unit, FacebookInterstitialHandler* handler)> interstitial;
    std::function<std::unique_ptr<RewardWorkerBase>(
        const std::string& unit, FacebookRewardHandler* handler)> reward;
};

// The table of network bindings. The adapters register the real five at boot
// (RegisterNetworkAdapters); tests may bind fakes. Main thread only.
class NetworkRegistry {
public:
    static void Bind(AdsPlatform platform, NetworkBinding binding);
    static const NetworkBinding* Find(AdsPlatform platform);  // null when unbound
    // The binding when it offers `part`, else null after an error line.
    template <class Part>
    static const NetworkBinding* Require(AdsPlatform platform, Part NetworkBinding::*part) {
        const NetworkBinding* binding = Find(platform);
        if (binding && binding->*part) return binding;
        LogMissing(platform);
        return nullptr;
    }
    static void Clear();

private:
    static void LogMissing(AdsPlatform platform);
};

// Binds the five simulated networks and their workers (defined with the adapters).
void RegisterNetworkAdapters();

}  // namespace ads
