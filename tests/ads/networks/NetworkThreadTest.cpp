#include "ads/NetworkRegistry.h"
#include "ads/TestAdScreen.h"
#include "ads/adapters/FacebookHandlers.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace ads {
namespace {

// Five free-running network threads raise events while the main thread keeps requesting,
// finishing, closing and clicking ads; workers die with events still in flight.
TEST(NetworkThread, FloodFromFiveThreadsEndsEachShowAtMostOnce) {
    engine::SetLogToStderr(false);
    engine::Random::Seed(11);
    sim::NetworkSettings settings;
    for (auto& b : settings.networks) {
        b.startDelay = 0;
        b.loadDelayMin = 0;
        b.loadDelayMax = 0.05;
        b.fillRate = 0.8;
        b.showFailRate = 0.2;
        b.videoLength = 0.05;
        b.networkThread = true;
        b.lockstep = false;
    }
    sim::UseNetworkSettings(settings);
    {
        engine::Engine engine;
        sim::SimulatedNetworks::Reset();
        TestAdScreen::Get().Reset();
        RegisterNetworkAdapters();
        auto& host = engine::GameObject::Create("ads");
        for (AdsPlatform p : kAdsPlatforms) NetworkRegistry::Find(p)->start("app", [](const NetworkStartResult&) {});
        for (int i = 0; i < 5; ++i) engine.Frame(1 / 60.f);

        std::vector<std::unique_ptr<RewardWorkerBase>> workers;
        for (AdsPlatform p : kAdsPlatforms)
            workers.push_back(NetworkRegistry::Find(p)->reward(
                "reward", p == AdsPlatform::FaceBook ? &host.AddComponent<FacebookRewardHandler>() : nullptr));

        int shows = 0;
        std::vector<int> successes(5000, 0);
        for (int frame = 0; frame < 3000; ++frame) {
            auto& worker = *workers[size_t(frame) % workers.size()];
            if (!TestAdScreen::Get().FullScreen() && worker.GetWorkState() == WorkState::LoadSuccess && shows < 5000) {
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
        }
        EXPECT_GT(shows, 50);
        for (int s : successes) EXPECT_LE(s, 1);
        workers.clear();  // events still queued on the threads must find them gone
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.f);
        TestAdScreen::Get().Reset();
    }
    sim::SimulatedNetworks::Reset();  // the engine died first
}

}  // namespace
}  // namespace ads
