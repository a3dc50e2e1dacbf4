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
#include <string>
#include <vector>

namespace ads::testing {

// Fast, certain networks: every load fills after 0.1 s, no show fails, videos last 1 s.
inline sim::NetworkSettings Certain(bool networkThread) {
    return sim::NetworkSettings::Uniform({.startDelay = 0.1, .loadDelayMin = 0.1, .loadDelayMax = 0.1, .fillRate = 1,
                                          .videoLength = 1, .networkThread = networkThread, .lockstep = true});
}

// What befalls one worker's ad in a row of a network's event table.
enum class AdEvent {
    LoadFails,      // the network has nothing to fill the load with
    Watched,        // shown and played to its end (a banner: shown)
    ClosedEarly,    // shown and closed before its end
    Clicked,        // shown and clicked
    ShowFails,      // the network fails to show the loaded ad
    RewardRefused,  // watched, but the network refuses the reward
    ShowUnloaded,   // asked to show while nothing could be loaded
    Hidden,         // a banner shown, then hidden
};

inline std::string_view ToString(AdEvent event) {
    switch (event) {
        case AdEvent::LoadFails: return "load fails";
        case AdEvent::Watched: return "watched";
        case AdEvent::ClosedEarly: return "closed early";
        case AdEvent::Clicked: return "clicked";
        case AdEvent::ShowFails: return "show fails";
        case AdEvent::RewardRefused: return "reward refused";
        case AdEvent::ShowUnloaded: return "show with nothing loaded";
        case AdEvent::Hidden: return "hidden";
    }
    return "?";
}

// One row: the event and what must follow once it has played out.
struct EventRow {
    AdKind kind;
    AdEvent event;
    WorkState state;    // the worker's answer afterwards
    long reloads;       // loads beyond the first one
    int successes = 0;  // rewarded: success callbacks
    int failures = 0;   // rewarded: failure callbacks
    const char* line = nullptr;  // a line the event must log
};

// Short names for the event tables.
namespace rows {
using enum AdEvent;
constexpr AdKind R = AdKind::Rewarded, I = AdKind::Interstitial, B = AdKind::Banner;
constexpr WorkState Ok = WorkState::LoadSuccess, Fail = WorkState::LoadFail;
}  // namespace rows

// Names the instances of a suite by the thread its events are raised on.
inline std::string EventThreadName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Network" : "Main";
}

// The five simulated networks, started, with their events raised on the main thread (false)
// or on their own threads in lockstep with the frames (true), so every run is the same.
class NetworkFixture : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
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

    // Plays one row on fresh networks made to behave as its event needs, and checks it.
    void Play(AdsPlatform platform, const EventRow& row) {
        SCOPED_TRACE(std::string(ToString(platform)) + " " + std::string(ToString(row.kind)) + ": " +
                     std::string(ToString(row.event)));
        sim::NetworkSettings settings = Certain(GetParam());
        for (auto& b : settings.networks) {
            b.fillRate = row.event == AdEvent::LoadFails || row.event == AdEvent::ShowUnloaded ? 0 : 1;
            b.showFailRate = row.event == AdEvent::ShowFails ? 1 : 0;
            b.rewardFailRate = row.event == AdEvent::RewardRefused ? 1 : 0;
        }
        StartNetworks(settings);
        log.Clear();
        const long loads = Loads(platform);
        int successes = 0, failures = 0;
        std::function<WorkState()> state;
        std::function<void()> show, hide = [] {};
        if (row.kind == AdKind::Rewarded) {
            RewardWorkerBase& worker = Reward(platform);
            state = [&worker] { return worker.GetWorkState(); };
            show = [&] { worker.ShowAd([&] { ++successes; }, [&] { ++failures; }); };
        } else if (row.kind == AdKind::Interstitial) {
            InterstitialWorkerBase& worker = Interstitial(platform);
            state = [&worker] { return worker.GetWorkState(); };
            show = [&worker] { worker.ShowAd(); };
        } else {
            BannerWorkerBase& worker = Banner(platform);
            state = [&worker] { return worker.GetWorkState(); };
            show = [&worker] { worker.ShowAd(); };
            hide = [&worker] { worker.HideAd(); };
        }
        Run(0.3);
        if (row.event != AdEvent::LoadFails) {
            show();
            Run(0.1);
        }
        auto& screen = TestAdScreen::Get();
        bool answered = true;  // the ad the event answers was on screen
        switch (row.event) {
            case AdEvent::Watched:
            case AdEvent::RewardRefused: answered = screen.Finish(); break;
            case AdEvent::ClosedEarly: answered = screen.Close(); break;
            case AdEvent::Clicked: answered = screen.Click(); break;
            case AdEvent::Hidden: hide(); break;
            default: break;
        }
        EXPECT_TRUE(answered) << "no ad on screen to answer";
        Run(0.5);
        EXPECT_EQ(state(), row.state);
        EXPECT_EQ(Loads(platform) - loads - 1, row.reloads);
        EXPECT_EQ(successes, row.successes);
        EXPECT_EQ(failures, row.failures);
        if (row.line) {
            EXPECT_TRUE(log.Contains(row.line)) << "no line \"" << row.line << "\"";
        }
    }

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
