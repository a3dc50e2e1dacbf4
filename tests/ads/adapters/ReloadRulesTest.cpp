#include "tests/ads/adapters/NetworkFixture.h"

namespace ads::testing {
namespace {

class ReloadRules : public NetworkFixture {
protected:
    void StartWith(double fillRate, double showFailRate) {
        sim::NetworkSettings settings = Certain(GetParam());
        for (auto& b : settings.networks) b.fillRate = fillRate, b.showFailRate = showFailRate;
        StartNetworks(settings);
    }
};

enum class BannerAction { Click, Hide };

struct BannerCase {
    AdsPlatform platform;
    BannerAction action;
    long reloads;           // loads the action brings
    WorkState afterwards;   // once those have answered
};

// What brings a shown banner back: the user returning from the ad (Google, ironSource), a
// click (Meta, Pangle's dismissal), a hide (Pangle only; a hidden Meta view is disposed and
// stays invalid); the Unity banner never reloads.
TEST_P(ReloadRules, BannerReloadsPerNetwork) {
    const BannerCase cases[] = {
        {AdsPlatform::Google, BannerAction::Click, 1, WorkState::LoadSuccess},
        {AdsPlatform::Google, BannerAction::Hide, 0, WorkState::LoadSuccess},
        {AdsPlatform::FaceBook, BannerAction::Click, 1, WorkState::LoadSuccess},
        {AdsPlatform::FaceBook, BannerAction::Hide, 0, WorkState::LoadFail},
        {AdsPlatform::IronSource, BannerAction::Click, 1, WorkState::LoadSuccess},
        {AdsPlatform::IronSource, BannerAction::Hide, 0, WorkState::LoadSuccess},
        {AdsPlatform::Unity, BannerAction::Click, 0, WorkState::LoadSuccess},
        {AdsPlatform::Unity, BannerAction::Hide, 0, WorkState::LoadSuccess},
        {AdsPlatform::Pangle, BannerAction::Click, 1, WorkState::LoadSuccess},
        {AdsPlatform::Pangle, BannerAction::Hide, 1, WorkState::LoadSuccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.platform)) + (c.action == BannerAction::Click ? " click" : " hide"));
        Drop();
        BannerWorkerBase& worker = Banner(c.platform);
        Run(0.3);
        ASSERT_EQ(worker.GetWorkState(), WorkState::LoadSuccess);
        worker.ShowAd();
        Run(0.1);
        ASSERT_EQ(TestAdScreen::Get().Banner(), c.platform);
        const long loads = Loads(c.platform);
        c.action == BannerAction::Click ? void(TestAdScreen::Get().Click()) : worker.HideAd();
        Run(0.5);
        EXPECT_EQ(Loads(c.platform) - loads, c.reloads);
        EXPECT_EQ(worker.GetWorkState(), c.afterwards);
    }
}

// A hidden Pangle banner is loaded anew at once and waits, not shown, for the next show. The
// hide lands in the frame the old banner's "loaded" arrives, which must not count for the new one.
TEST_P(ReloadRules, PangleBannerHiddenLoadsAFreshOneThatWaitsForTheNextShow) {
    BannerWorkerBase& worker = Banner(AdsPlatform::Pangle);
    for (int frame = 0; frame < 60 && !log.Contains("Zorvik-[PAGBanner]-[Load]:successfully"); ++frame)
        engine.Frame(1 / 60.f);
    ASSERT_TRUE(log.Contains("Zorvik-[PAGBanner]-[Load]:successfully"));
    worker.HideAd();
    Run(1 / 60.0);
    EXPECT_EQ(worker.GetWorkState(), WorkState::Loading);

    Run(0.3);
    EXPECT_EQ(worker.GetWorkState(), WorkState::LoadSuccess);
    EXPECT_EQ(log.Count("Zorvik-[PAGBanner]-[Load]:successfully"), 2u);
    EXPECT_FALSE(TestAdScreen::Get().Banner());
    worker.ShowAd();
    Run(0.1);
    EXPECT_EQ(TestAdScreen::Get().Banner(), AdsPlatform::Pangle);
}

struct InterstitialCase {
    AdsPlatform platform;
    bool showFails;  // else the player closes it
    long reloads;    // loads from the show on, once it is over
};

// What brings an interstitial back: close (Google, Meta), show completed whether watched or
// not (Unity), dismissal (Pangle), show succeeded or failed (ironSource, which reloads while
// its ad is still up). A failed show reloads only ironSource.
TEST_P(ReloadRules, InterstitialReloadsPerNetwork) {
    const InterstitialCase cases[] = {
        {AdsPlatform::Google, false, 1},     {AdsPlatform::Google, true, 0},
        {AdsPlatform::FaceBook, false, 1},   {AdsPlatform::FaceBook, true, 0},
        {AdsPlatform::IronSource, false, 1}, {AdsPlatform::IronSource, true, 1},
        {AdsPlatform::Unity, false, 1},      {AdsPlatform::Unity, true, 0},
        {AdsPlatform::Pangle, false, 1},     {AdsPlatform::Pangle, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.platform)) + (c.showFails ? " show fails" : " closed"));
        StartWith(1, c.showFails ? 1 : 0);
        InterstitialWorkerBase& worker = Interstitial(c.platform);
        Run(0.3);
        ASSERT_EQ(worker.GetWorkState(), WorkState::LoadSuccess);
        const long loads = Loads(c.platform);
        worker.ShowAd();
        Run(0.1);
        EXPECT_EQ(TestAdScreen::Get().FullScreen().has_value(), !c.showFails);
        TestAdScreen::Get().Close();
        Run(0.5);
        EXPECT_EQ(Loads(c.platform) - loads, c.reloads);
        if (c.reloads) {
            EXPECT_EQ(worker.GetWorkState(), WorkState::LoadSuccess);
        }
    }
}

struct FailedLoadCase {
    AdsPlatform platform;
    AdKind kind;
    WorkState afterwards;
};

// After a failed load no banner or interstitial worker tries again; the Unity interstitial's
// poll answers LoadSuccess anyway once its SDK is up.
TEST_P(ReloadRules, FailedLoadIsNeverRetried) {
    const FailedLoadCase cases[] = {
        {AdsPlatform::Google, AdKind::Banner, WorkState::LoadFail},
        {AdsPlatform::FaceBook, AdKind::Banner, WorkState::LoadFail},
        {AdsPlatform::IronSource, AdKind::Banner, WorkState::LoadFail},
        {AdsPlatform::Unity, AdKind::Banner, WorkState::LoadFail},
        {AdsPlatform::Pangle, AdKind::Banner, WorkState::LoadFail},
        {AdsPlatform::Google, AdKind::Interstitial, WorkState::LoadFail},
        {AdsPlatform::FaceBook, AdKind::Interstitial, WorkState::LoadFail},
        {AdsPlatform::IronSource, AdKind::Interstitial, WorkState::LoadFail},
        {AdsPlatform::Unity, AdKind::Interstitial, WorkState::LoadSuccess},
        {AdsPlatform::Pangle, AdKind::Interstitial, WorkState::LoadFail},
    };
    StartWith(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.platform)) + " " + std::string(ToString(c.kind)));
        Drop();
        const long loads = Loads(c.platform);
        std::function<WorkState()> state;
        if (c.kind == AdKind::Banner) state = [&worker = Banner(c.platform)] { return worker.GetWorkState(); };
        else state = [&worker = Interstitial(c.platform)] { return worker.GetWorkState(); };
        Run(5);
        EXPECT_EQ(state(), c.afterwards);
        EXPECT_EQ(Loads(c.platform) - loads, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EventThread, ReloadRules, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Network" : "Main"; });

}  // namespace
}  // namespace ads::testing
