#pragma once
#include "ads/configuration/MobileApiType.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ads {

// The per-build ads configuration ("OxanAdsAndroidData"). JSON keys are the field names;
// every text is stored with leading and trailing white space removed.
struct AdsDataIDManager {
    bool GoogleAds = false;
    bool FacebookAds = false;
    bool IronSourceAds = false;
    bool UnityAds = false;
    bool PangleAds = false;

    std::string GoogleAppID;
    std::string GoogleBannerID;
    std::string GoogleInterstitialID;
    std::string GoogleRewardID;
    int32_t GoogleWeight = 0;

    std::string FacebookAppID;
    std::string FacebookBannerID;
    std::string FacebookInterstitialID;
    std::string FacebookRewardID;
    int32_t FacebookWeight = 0;

    std::string IronSourceAppID;
    int32_t IronSourceWeight = 0;

    std::string UnityAppID;
    std::string UnityBannerID;
    std::string UnityInterstitialID;
    std::string UnityRewardID;
    int32_t UnityWeight = 0;

    std::string PangleAppID;
    std::string PangleBannerID;
    std::string PangleInterstitialID;
    std::string PangleRewardID;
    int32_t PangleWeight = 0;

    std::string UMengID;
    MobileApiType MobileType = MobileApiType::Tollan;
    bool isLocal = false;
    std::string MobileApiKey;
    std::vector<std::string> tasks;

    // Validates and reads one asset; throws AdsContentError naming `file`, the field and the
    // rule. Every field is required except `tasks`; unknown fields are refused.
    static AdsDataIDManager FromJson(const nlohmann::json& json, const std::string& file);
    static AdsDataIDManager LoadFile(const std::filesystem::path& path);

    // The asset of this run: the file given to UseFile, else the built-in content/ads/<name>.json.
    static AdsDataIDManager Load(const std::string& resourceName);
    // Replaces the asset for the rest of the run (--ads-config); validates it at once.
    static void UseFile(const std::filesystem::path& path);
    static void UseDefault();
};

}  // namespace ads
