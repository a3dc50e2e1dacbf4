#include "ads/NetworkRegistry.h"
#include "ads/TestAdScreen.h"
#include "ads/adapters/FacebookHandlers.h"
#include "ads/adapters/PangleWorkers.h"
#include "ads/adapters/UnityWorkers.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace ads {
namespace {

// Fast, certain networks: every load fills after 0.1 s, no show fails, videos last 1 s.
sim::NetworkSettings Certain(bool networkThread, bool lockstep = true) {
    sim::NetworkSettings settings;
    for (auto& b : settings.networks) {
        b = sim::NetworkBehaviour{};
        b.startDelay = 0.1;
        b.loadDelayMin = b.loadDelayMax = 0.1;
        b.fillRate = 1;
        b.videoLength = 1;
        b.networkThread = networkThread;
        b.lockstep = lockstep;
    }
    return settings;
}

class NetworkFixture : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::SetLogToStderr(false);
        engine::Random::Seed(7);
        sim::UseNetworkSettings(Certain(GetParam()));
        sim::SimulatedNetworks::Reset();
        TestAdScreen::Get().Reset();
        RegisterNetworkAdapters();
        host = &engine::GameObject::Create("ads");
        for (AdsPlatform p : kAdsPlatforms) NetworkRegistry::Find(p)->start("app", [](const NetworkStartResult&) {});
        Run(0.3);
    }
    void TearDown() override {
        workers.clear();
        TestAdScreen::Get().Reset();
        sim::SimulatedNetworks::Reset();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1 / 60.0) engine.Frame(1 / 60.f);
    }
    RewardWorkerBase& Reward(AdsPlatform platform) {
        auto* handler = platform == AdsPlatform::FaceBook ? &host->AddComponent<FacebookRewardHandler>() : nullptr;
        workers.push_back(NetworkRegistry::Find(platform)->reward("reward-unit", handler));
        return *workers.back();
    }

    engine::Engine engine;
    engine::LogCapture log;
    engine::GameObject* host = nullptr;
    std::vector<std::unique_ptr<RewardWorkerBase>> workers;
};

struct RewardCase {
    AdsPlatform platform;
    bool watched;       // finished (true) or closed early
    int successes;      // success callbacks after the show
    WorkState afterwards;
};

// Google and Meta count closing as completion; the others reward only a watched video. A
// Pangle video closed early calls nothing and does not reload, so it keeps answering LoadSuccess.
TEST_P(NetworkFixture, RewardedSemanticsPerNetwork) {
    const RewardCase cases[] = {
        {AdsPlatform::Google, true, 1, WorkState::LoadSuccess},
        {AdsPlatform::Google, false, 1, WorkState::LoadSuccess},
        {AdsPlatform::FaceBook, true, 1, WorkState::LoadSuccess},
        {AdsPlatform::FaceBook, false, 1, WorkState::LoadSuccess},
        {AdsPlatform::IronSource, true, 1, WorkState::LoadSuccess},
        {AdsPlatform::IronSource, false, 0, WorkState::LoadSuccess},
        {AdsPlatform::Unity, true, 1, WorkState::LoadSuccess},
        {AdsPlatform::Unity, false, 0, WorkState::LoadSuccess},
        {AdsPlatform::Pangle, true, 1, WorkState::LoadSuccess},
        {AdsPlatform::Pangle, false, 0, WorkState::LoadSuccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.platform)) + (c.watched ? " watched" : " closed early"));
        RewardWorkerBase& worker = Reward(c.platform);
        Run(0.3);
        ASSERT_EQ(worker.GetWorkState(), WorkState::LoadSuccess);
        int successes = 0, failures = 0;
        worker.ShowAd([&] { ++successes; }, [&] { ++failures; });
        Run(0.1);
        auto showing = TestAdScreen::Get().FullScreen();
        ASSERT_TRUE(showing);
        EXPECT_EQ(showing->network, c.platform);
        EXPECT_EQ(showing->kind, AdKind::Rewarded);
        c.watched ? TestAdScreen::Get().Finish() : TestAdScreen::Get().Close();
        Run(0.5);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(worker.GetWorkState(), c.afterwards);
        workers.clear();
    }
}

TEST_P(NetworkFixture, PangleRewardClosedEarlyDoesNotReload) {
    RewardWorkerBase& worker = Reward(AdsPlatform::Pangle);
    Run(0.3);
    const size_t loads = log.Count("Zorvik-[PAGRewarded]-[load]:successfully");
    worker.ShowAd([] {}, nullptr);
    Run(0.1);
    TestAdScreen::Get().Close();
    Run(0.5);
    EXPECT_TRUE(log.Contains("Zorvik-[PAGRewarded]-[interaction]:dismiss"));
    EXPECT_EQ(log.Count("Zorvik-[PAGRewarded]-[load]:successfully"), loads);
    worker.ShowAd([] {}, nullptr);  // the used ad: nothing comes up
    Run(0.1);
    EXPECT_FALSE(TestAdScreen::Get().FullScreen());
}

TEST_P(NetworkFixture, UnityCompletionForAnotherUnitRewardsNothingButReloads) {
    RewardWorkerBase& worker = Reward(AdsPlatform::Unity);
    Run(0.3);
    int successes = 0;
    worker.ShowAd([&] { ++successes; }, nullptr);
    Run(0.1);
    auto& unity = static_cast<sim::unity::IUnityAdsShowListener&>(dynamic_cast<UnityRewardWorker&>(worker));
    unity.OnUnityAdsShowComplete("other-unit", sim::unity::UnityAdsShowCompletionState::COMPLETED);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(worker.GetWorkState(), WorkState::Loading);
}

INSTANTIATE_TEST_SUITE_P(EventThread, NetworkFixture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Network" : "Main"; });

}  // namespace
}  // namespace ads
