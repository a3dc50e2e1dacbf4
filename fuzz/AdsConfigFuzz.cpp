// The ads configuration asset and the simulated networks' settings. The first byte picks the
// loader; a refused file throws AdsContentError and nothing else.
#include "ads/networks/AdsContent.h"
#include "ads/configuration/AdsDataIDManager.h"
#include "ads/networks/NetworkSettings.h"

#include <nlohmann/json.hpp>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto json = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        if (data[0] & 1) ads::AdsDataIDManager::FromJson(json, "OxanAdsAndroidData.json");
        else ads::sim::ParseNetworkSettings(json, "networks.json");
    } catch (const ads::AdsContentError&) {
    }
    return 0;
}
