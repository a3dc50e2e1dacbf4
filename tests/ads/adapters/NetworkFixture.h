#pragma once
#include "ads/adapters/FacebookHandlers.h"
#include "ads/mediation/NetworkRegistry.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"
#include "ads/testads/TestAdScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ads::testing {

// Fast, certain networks: every load fills after 0.1 s, no show fails, videos last 1 s.
inline sim::NetworkSettings Certain(bool networkThread) {
    return sim::NetworkSettings::Uniform({.startDelay = 0.1, .loadDelayMin = 0.1, .loadDelayMax = 0.1, .fillRate = 1,
                                          .videoLength = 1, .networkThread = networkThread, .lockstep = true});
}

// The five simulated networks, started, with their events raised on the main thread (false)
// or on their own threads in lockstep with the frames (true), so every run is the same.
class NetworkFixture : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::SetLogToStderr(false);
        host = &engine::GameObject::Create("ads");
        StartNetworks(Certain(GetParam()));
    }
    void TearDown() override {
        Drop();
        sim::SimulatedNetworks::Reset();
    }

    // Starts fresh networks with these settings (on the fixture's thread choice).
    void StartNetworks(sim::NetworkSettings settings) {
        Drop();
        for (auto& b : settings.networks) b.networkThread = GetParam(), b.lockstep = true;
        engine::Random::Seed(7);
        sim::UseNetworkSettings(settings);
        sim::SimulatedNetworks::Reset();
        RegisterNetworkAdapters();
        for (AdsPlatform p : kAdsPlatforms) NetworkRegistry::Find(p)->start("app", [](const NetworkStartResult&) {});
        Run(0.3);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1 / 60.0) engine.Frame(1 / 60.f);
    }
    // The ads already built die first, so each new worker owns its network's ads alone.
    void Drop() {
        rewards.clear();
        interstitials.clear();
        banners.clear();
        TestAdScreen::Get().Reset();
    }
    long Loads(AdsPlatform platform) { return sim::SimulatedNetworks::Get(platform)->Loads(); }

    RewardWorkerBase& Reward(AdsPlatform platform) {
        auto* handler = platform == AdsPlatform::FaceBook ? &host->AddComponent<FacebookRewardHandler>() : nullptr;
        rewards.push_back(NetworkRegistry::Find(platform)->reward("reward-unit", handler));
        return *rewards.back();
    }
    InterstitialWorkerBase& Interstitial(AdsPlatform platform) {
        auto* handler = platform == AdsPlatform::FaceBook ? &host->AddComponent<FacebookInterstitialHandler>() : nullptr;
        interstitials.push_back(NetworkRegistry::Find(platform)->interstitial("interstitial-unit", handler));
        return *interstitials.back();
    }
    BannerWorkerBase& Banner(AdsPlatform platform) {
        auto* handler = platform == AdsPlatform::FaceBook ? &host->AddComponent<FacebookBannerHandler>() : nullptr;
        banners.push_back(NetworkRegistry::Find(platform)->banner("banner-unit", handler));
        return *banners.back();
    }

    engine::Engine engine;
    engine::LogCapture log;
    engine::GameObject* host = nullptr;
    std::vector<std::unique_ptr<RewardWorkerBase>> rewards;
    std::vector<std::unique_ptr<InterstitialWorkerBase>> interstitials;
    std::vector<std::unique_ptr<BannerWorkerBase>> banners;
};

}  // namespace ads::testing
