/*
 * Starts each network's SDK through its binding in NetworkRegistry and turns the answer into log
 * lines and, for counted networks, a report. The constructors all go through AdsBase::Start, which
 * wraps their callback in the object's relay before the binding receives it.
 */
#include "ads/front/AdsStartups.h"

#include "engine/core/Log.h"

namespace ads {
namespace {
constexpr const char* kEngineVersion = "plankfall-engine 1.0";
}  // namespace

void AdsBase::Start(AdsPlatform platform, const std::string& appId,
                    std::function<void(const NetworkStartResult&)> started) {
    // Without a binding, `started` is dropped, so a network that reports from it is not counted as
    // finished.
    if (const NetworkBinding* binding = NetworkRegistry::Require(platform, &NetworkBinding::start))
        binding->start(appId, relay_.BindArgs(std::move(started)));
}

GoogleAds::GoogleAds(Report report) {
    Start(AdsPlatform::Google, "", [report](const NetworkStartResult&) {
        engine::Log("加载完成~~");
        report();
    });
}

FacebookAds::FacebookAds(Report report) {
    Start(AdsPlatform::FaceBook, "", [](const NetworkStartResult&) {});
    // Reports without waiting for the SDK's answer, before the constructor returns, and even when
    // Start found no binding.
    report();
}

IronSourceAds::IronSourceAds(const std::string& key, Report report) : appKey(key) {
    // The self-check is optional, so a missing binding or an empty check is passed over here.
    if (const NetworkBinding* binding = NetworkRegistry::Find(AdsPlatform::IronSource); binding && binding->selfCheck)
        binding->selfCheck();
    engine::Log("Zorvik-script: engine version {}", kEngineVersion);
    Start(AdsPlatform::IronSource, appKey, [report](const NetworkStartResult&) {
        engine::Log("Zorvik-script: I got SdkInitializationCompletedEvent");
        report();
    });
}

UnityAds::UnityAds(const std::string& gameId) {
    Start(AdsPlatform::Unity, gameId, [](const NetworkStartResult& result) {
        if (result.success) engine::Log("Zorvik UnityAds Init Message: Success!");
        else engine::Log("Zorvik UnityAds Init Message: Error = {0}, message = {1}", result.error, result.message);
    });
}

PangleAds::PangleAds(const std::string& appId, Report report) : ADAppID(appId) {
    Start(AdsPlatform::Pangle, ADAppID, [this, report](const NetworkStartResult& result) {
        engine::Log("Zorvik PangleAds Init Message: result = {0}, error code = {1}, message = {2}",
                    result.success ? "True" : "False", result.code, result.message);
        engine::Log("Zorvik PangleAds Init AppID: {}", ADAppID);
        // A failed start reports too, so it does not hold back the completion for the other
        // networks.
        report();
    });
}

}  // namespace ads
