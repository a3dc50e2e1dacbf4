/*
 * Stands in for the ad networks by binding hand-driven fakes into the static NetworkRegistry, and
 * builds the configurations that tests run against. Code under test obtains its start-up and
 * workers through those bindings, while the test reaches the same objects through the maps here.
 * Configurations begin as the embedded JSON with a patch merged in, then are either parsed
 * directly or written to a file that AdsDataIDManager is pointed at.
 */
#include "tests/ads/FakeNetworks.h"

#include "content/Embedded.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace ads::testing {

FakeNetworks::FakeNetworks() {
    for (AdsPlatform platform : kAdsPlatforms) {
        NetworkBinding binding;
        // The bindings capture this, so they must not be called once the fixture is gone; its
        // destructor clears the registry.
        binding.start = [this, platform](const std::string& appId, std::function<void(const NetworkStartResult&)> done) {
            starts[platform] = std::move(done);
            startIds[platform] = appId;
        };
        binding.banner = [this, platform](const std::string& unit, FacebookBannerHandler*) {
            auto worker = std::make_unique<FakeBanner>(unit);
            // The caller owns the worker and the map only borrows it: the pointer dangles once the
            // worker dies, and a later worker for the same network replaces it.
            banners[platform] = worker.get();
            return std::unique_ptr<BannerWorkerBase>(std::move(worker));
        };
        binding.interstitial = [this, platform](const std::string& unit, FacebookInterstitialHandler*) {
            auto worker = std::make_unique<FakeInterstitial>(unit);
            interstitials[platform] = worker.get();
            return std::unique_ptr<InterstitialWorkerBase>(std::move(worker));
        };
        binding.reward = [this, platform](const std::string& unit, FacebookRewardHandler*) {
            auto worker = std::make_unique<FakeReward>(unit);
            rewards[platform] = worker.get();
            return std::unique_ptr<RewardWorkerBase>(std::move(worker));
        };
        NetworkRegistry::Bind(platform, std::move(binding));
    }
}

FakeNetworks::~FakeNetworks() { NetworkRegistry::Clear(); }

void FakeNetworks::Report(AdsPlatform platform, NetworkStartResult result) {
    ASSERT_TRUE(starts.count(platform)) << ToString(platform) << " was not started";
    starts[platform](result);
}

nlohmann::json DefaultConfigJson() {
    return nlohmann::json::parse(content::EmbeddedFile("content/ads/OxanAdsAndroidData.json").value());
}

AdsDataIDManager Config(const nlohmann::json& changes) {
    nlohmann::json json = DefaultConfigJson();
    // A merge patch that is itself null would replace the whole document, hence the guard; a null
    // field inside it removes that key.
    if (!changes.is_null()) json.merge_patch(changes);
    return AdsDataIDManager::FromJson(json, "test.json");
}

nlohmann::json Networks(const std::vector<std::pair<AdsPlatform, int>>& onWithWeight) {
    // Both arrays are indexed by the enum's numeric value, so their order must follow AdsPlatform.
    const char* switches[] = {"GoogleAds", "FacebookAds", "IronSourceAds", "UnityAds", "PangleAds"};
    const char* weights[] = {"GoogleWeight", "FacebookWeight", "IronSourceWeight", "UnityWeight", "PangleWeight"};
    nlohmann::json json;
    for (const char* s : switches) json[s] = false;
    for (const auto& [platform, weight] : onWithWeight) {
        json[switches[int(platform)]] = true;
        json[weights[int(platform)]] = weight;
    }
    return json;
}

ConfigFile::ConfigFile(const nlohmann::json& changes) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("plankfall-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".json");
    nlohmann::json json = DefaultConfigJson();
    if (!changes.is_null()) json.merge_patch(changes);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // UseFile names it.
    std::ofstream(path_) << json.dump(2);
    AdsDataIDManager::UseFile(path_);
}

ConfigFile::~ConfigFile() {
    AdsDataIDManager::UseDefault();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

}  // namespace ads::testing

namespace {
// The ads layer logs every refresh; keep the test output readable.
struct QuietLog : ::testing::Environment {
};
const auto* quietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);
}  // namespace
