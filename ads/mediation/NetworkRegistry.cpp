/*
 * Holds the network bindings in one process-wide map and hands out pointers into it.
 */
#include "ads/mediation/NetworkRegistry.h"

#include "engine/core/Log.h"

#include <map>

namespace ads {
namespace {
std::map<AdsPlatform, NetworkBinding>& Bindings() {
    static std::map<AdsPlatform, NetworkBinding> bindings;
    return bindings;
}
}  // namespace

void NetworkRegistry::Bind(AdsPlatform platform, NetworkBinding binding) {
    // Rebinding overwrites the entry in place, so pointers from Find stay valid and see the new
    // functions; Clear invalidates them.
    Bindings()[platform] = std::move(binding);
}

const NetworkBinding* NetworkRegistry::Find(AdsPlatform platform) {
    auto it = Bindings().find(platform);
    return it == Bindings().end() ? nullptr : &it->second;
}

void NetworkRegistry::Clear() { Bindings().clear(); }

void NetworkRegistry::LogMissing(AdsPlatform platform) {
    engine::Log("Zorvik Error: no adapter for {0}", ToString(platform));
}

}  // namespace ads
