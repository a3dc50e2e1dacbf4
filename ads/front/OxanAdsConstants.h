#pragma once

namespace ads {

// Resource names and project paths of the ads configuration assets. Only the Android
// resource name is read at run time.
struct OxanAdsConstants {
    static constexpr const char* AdsDataIDManagerAndroidResPath = "OxanAdsAndroidData";
    static constexpr const char* AdsDataIDManagerIOSResPath = "OxanAdsIOSData";
    static constexpr const char* AdsDataIDAndroidEditorPath = "Assets/OxanAdSdk/Resources/OxanAdsAndroidData.asset";
    static constexpr const char* AdsDataIDIOSEditorPath = "Assets/OxanAdSdk/Resources/OxanAdsIOSData.asset";
    static constexpr const char* GoogleMobileAdsSettingsResName = "GoogleMobileAdsSettings";
    static constexpr const char* GoogleMobileAdsSettingsResDir = "Assets/GoogleMobileAds/Resources";
    static constexpr const char* GoogleMobileAdsSettingsFile = "Assets/GoogleMobileAds/Resources/GoogleMobileAdsSettings.asset";
};

}  // namespace ads
