#include "tests/ads/adapters/NetworkFixture.h"

#include "ads/adapters/UnityWorkers.h"

namespace ads::testing {
namespace {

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
        rewards.clear();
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

// Loads take a random time and often find nothing, and some workers reload twice after a
// show, so a replaced ad may answer after its successor. Its late "loaded" must not make the
// worker claim an ad it does not hold: a worker that answers LoadSuccess once every load has
// answered puts an ad on screen when asked.
TEST_P(NetworkFixture, LoadSuccessAfterAShowMeansTheNextShowComesUp) {
    sim::NetworkSettings settings = Certain(GetParam());
    for (auto& b : settings.networks) {
        b.loadDelayMin = 0.05;
        b.loadDelayMax = 1;
        b.fillRate = 0.6;
    }
    StartNetworks(settings);
    for (AdsPlatform platform : kAdsPlatforms) {
        SCOPED_TRACE(ToString(platform));
        int checked = 0;
        for (int round = 0; round < 40; ++round) {
            rewards.clear();
            RewardWorkerBase& worker = Reward(platform);
            Run(1.5);  // the polling workers answer LoadFail while loading, so wait the longest load out
            if (worker.GetWorkState() != WorkState::LoadSuccess) continue;
            worker.ShowAd(nullptr, nullptr);
            Run(0.1);
            ASSERT_TRUE(TestAdScreen::Get().FullScreen());
            TestAdScreen::Get().Finish();
            Run(1.5);
            if (worker.GetWorkState() != WorkState::LoadSuccess) continue;
            worker.ShowAd(nullptr, nullptr);
            Run(0.1);
            EXPECT_TRUE(TestAdScreen::Get().FullScreen()) << "round " << round;
            TestAdScreen::Get().Close();
            Run(0.1);
            ++checked;
        }
        EXPECT_GT(checked, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(EventThread, NetworkFixture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Network" : "Main"; });

}  // namespace
}  // namespace ads::testing
