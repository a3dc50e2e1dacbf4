#pragma once
#include "ads/configuration/AdsDataIDManager.h"
#include "ads/mediation/NetworkRegistry.h"
#include "ads/mediation/WorkerBases.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ads::testing {

// Workers whose state the test sets and whose show requests it counts.
class FakeBanner : public BannerWorkerBase {
public:
    explicit FakeBanner(std::string u) : unit(std::move(u)) {}
    void Set(WorkState state) { workState = state; }
    void ShowAd() override { ++shows; }
    void HideAd() override { ++hides; }
    std::string unit;
    int shows = 0;
    int hides = 0;
};

class FakeInterstitial : public InterstitialWorkerBase {
public:
    explicit FakeInterstitial(std::string u) : unit(std::move(u)) {}
    void Set(WorkState state) { workState = state; }
    void ShowAd() override { ++shows; }
    std::string unit;
    int shows = 0;
};

class FakeReward : public RewardWorkerBase {
public:
    explicit FakeReward(std::string u) : unit(std::move(u)) {}
    void Set(WorkState state) { workState = state; }
    void ShowAd(AdCallback success, AdCallback fail) override {
        ++shows;
        rewardAdsSuccessCallback = std::move(success);
        rewardAdsFailCallback = std::move(fail);
    }
    void Complete() { Invoke(rewardAdsSuccessCallback); }  // the network's completion event
    bool HasFailCallback() const { return bool(rewardAdsFailCallback); }
    std::string unit;
    int shows = 0;
};

// Binds all five networks to fakes: start-ups wait until the test calls Report, workers are
// kept by network so the test can drive them.
struct FakeNetworks {
    FakeNetworks();
    ~FakeNetworks();

    // Completes a network's start-up the way its SDK would (the start-up class moves it to
    // the main thread; a frame delivers it).
    void Report(AdsPlatform platform, NetworkStartResult result = {});
    bool StartRequested(AdsPlatform platform) const { return starts.count(platform) > 0; }

    std::map<AdsPlatform, std::function<void(const NetworkStartResult&)>> starts;
    std::map<AdsPlatform, std::string> startIds;
    std::map<AdsPlatform, FakeBanner*> banners;
    std::map<AdsPlatform, FakeInterstitial*> interstitials;
    std::map<AdsPlatform, FakeReward*> rewards;
};

// The shipped configuration with some fields replaced.
nlohmann::json DefaultConfigJson();
AdsDataIDManager Config(const nlohmann::json& changes);
// Switches exactly the listed networks on, with the given weights (others keep theirs).
nlohmann::json Networks(const std::vector<std::pair<AdsPlatform, int>>& onWithWeight);

// Writes the configuration to a temporary file and makes it the run's asset until destroyed.
class ConfigFile {
public:
    explicit ConfigFile(const nlohmann::json& changes);
    ~ConfigFile();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ads::testing
