#include "ads/adapters/FacebookHandlers.h"
#include "ads/mediation/NetworkRegistry.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"
#include "ads/testads/TestAdScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <thread>

namespace ads {
namespace {

// The threads run free, so the test waits on what it needs instead of a number of frames;
// the frame bound only turns a fault into a failure instead of a hang.
constexpr int kFrameBound = 200000;

template <class Done>
bool FrameUntil(engine::Engine& engine, Done done) {
    for (int i = 0; i < kFrameBound && !done(); ++i) {
        engine.Frame(1 / 60.f);
        std::this_thread::yield();
    }
    return done();
}

// Five free-running network threads raise events while the main thread keeps requesting,
// finishing, closing and clicking ads; workers die with events still in flight. Every load
// fills, so each worker keeps coming back however the threads are scheduled.
TEST(NetworkThread, FloodFromFiveThreadsEndsEachShowAtMostOnce) {
    engine::Random::Seed(11);
    sim::UseNetworkSettings(sim::NetworkSettings::Uniform({.startDelay = 0, .loadDelayMin = 0, .loadDelayMax = 0.05,
                                                           .fillRate = 1, .showFailRate = 0.2, .videoLength = 0.05,
                                                           .networkThread = true, .lockstep = false}));
    {
        engine::Engine engine;
        sim::SimulatedNetworks::Reset();
        TestAdScreen::Get().Reset();
        RegisterNetworkAdapters();
        auto& host = engine::GameObject::Create("ads");
        for (AdsPlatform p : kAdsPlatforms) NetworkRegistry::Find(p)->start("app", [](const NetworkStartResult&) {});
        ASSERT_TRUE(FrameUntil(engine, [] {
            for (AdsPlatform p : kAdsPlatforms)
                if (!sim::SimulatedNetworks::Get(p)->Started()) return false;
            return true;
        }));

        std::vector<std::unique_ptr<RewardWorkerBase>> workers;
        for (AdsPlatform p : kAdsPlatforms)
            workers.push_back(NetworkRegistry::Find(p)->reward(
                "reward", p == AdsPlatform::FaceBook ? &host.AddComponent<FacebookRewardHandler>() : nullptr));

        constexpr int kShows = 200;
        int shows = 0;
        std::vector<int> successes(kShows, 0);
        for (int frame = 0; frame < kFrameBound && shows < kShows; ++frame) {
            auto& worker = *workers[size_t(frame) % workers.size()];
            if (!TestAdScreen::Get().FullScreen() && worker.GetWorkState() == WorkState::LoadSuccess) {
                const int show = shows++;
                worker.ShowAd([&successes, show] { ++successes[size_t(show)]; }, nullptr);
            }
            switch (engine::Random::Range(0, 4)) {
                case 0: TestAdScreen::Get().Finish(); break;
                case 1: TestAdScreen::Get().Close(); break;
                case 2: TestAdScreen::Get().Click(); break;
                default: break;
            }
            engine.Frame(1 / 60.f);
            std::this_thread::yield();
        }
        EXPECT_EQ(shows, kShows);
        for (int s : successes) EXPECT_LE(s, 1);
        workers.clear();  // events still queued on the threads must find them gone
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.f);
        TestAdScreen::Get().Reset();
    }
    sim::SimulatedNetworks::Reset();  // the engine died first
}

}  // namespace
}  // namespace ads
