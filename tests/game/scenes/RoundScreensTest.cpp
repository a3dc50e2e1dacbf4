/*
 * Plays rounds frame by frame and checks the revive offer, the end-of-round screen, the coin
 * settlement, the background and the points at which ads come up. The fixture boots the ads on
 * simulated networks before a round starts, and Start then waits until both ad kinds have loaded.
 * The tests bring about a fall or a completed level, press buttons through Click and read the
 * result from the view controllers, the wallet, the preferences and the log. A full-screen ad
 * holds game time still, so a test must close it with FinishAds or Finish before it can expect a
 * screen to move on.
 */
#include "tests/game/round/RoundFixture.h"

#include "ads/driver/AdsBootstrap.h"
#include "ads/front/OxanAdsManager.h"
#include "ads/mediation/NetworkRegistry.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"
#include "ads/testads/TestAdScreen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/autoplay/Autoplay.h"
#include "game/round/ServiceAccess.h"
#include "game/scenes/FlowScenes.h"
#include "game/screens/EndGameViewController.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/PlayingViewController.h"
#include "game/screens/ReviveViewController.h"
#include "game/screens/ViewManager.h"

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

namespace Varnel::test {
namespace {

// Adds working ads and the flow scenes to the plain round fixture. The ad screen, the simulated
// networks and the network registry are reached through statics, so they outlive a single test and
// are set up and cleared here.
class RoundScreens : public RoundFixture {
protected:
    RoundScreens() {
        // The real simulated networks, made reliable so that every ad asked for can be shown.
        ads::sim::UseNetworkSettings(ads::sim::NetworkSettings::Uniform(
            {.fillRate = 1, .showFailRate = 0, .startFailRate = 0, .rewardFailRate = 0}));
        // An ad left on the shared screen would otherwise count as one of this test's own.
        ads::TestAdScreen::Get().Reset();
        // The network settings are put in place before this call, so the networks start with the
        // reliable rates.
        ads::BootAds(engine, {});
        RegisterFlowScenes(engine);
        engine::PlayerPrefs::SetInt("GreenHandGuide", 1);  // no first-run guide in the way
    }
    // Clears the static ad state, so that the next fixture starts with no ad up and no networks
    // registered.
    ~RoundScreens() override {
        ads::TestAdScreen::Get().Reset();
        ads::sim::SimulatedNetworks::Reset();
        ads::NetworkRegistry::Clear();
    }
    // Starts a round with two forward gaps and returns once ads can be shown. Tests that loop over
    // cases call it again for a new round.
    void Start() {
        StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
        WaitForAds();
    }
    // The simulated networks load on their own threads; run frames until both kinds have loaded.
    void WaitForAds() {
        // Both lines must be in the log: a loaded rewarded ad alone does not end the wait.
        const auto loaded = [this] {
            return log.Contains("UnityRewardAdsAdLoadSeccess") && log.Contains("UnityInterstitialAdsAdLoadSeccess");
        };
        // The sleep gives the loading threads real time, which frames alone do not. With at least
        // 2 ms a turn, 2500 turns allow 5 seconds or more before the wait gives up.
        for (int i = 0; i < 2500 && !loaded(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion leaves this helper and not the test that called it, so after a failed
        // load the test runs on with the failure recorded.
        ASSERT_TRUE(loaded());
    }
    IngameViewController& Ingame() { return *ViewManager::Instance->IngameViewController(); }
    // The cast to a reference throws if the in-game view holds a controller of another type, so a
    // wrong set-up shows at once rather than as a null pointer later.
    ReviveViewController& Revive() { return dynamic_cast<ReviveViewController&>(*Ingame().reviveViewControl); }
    EndGameViewController& EndGame() { return dynamic_cast<EndGameViewController&>(*Ingame().endGameViewControl); }
    std::string Count() { return Revive().reviveCounTxt->GetText(); }
    // Presses a screen's button by its handler name, as the driver's `click Class.Handler` does.
    void Click(engine::ui::ExposedView& view, std::string_view handler) {
        for (const auto& [name, button] : view.Buttons())
            if (name == handler) {
                // A player could not press a hidden button, so calling its handler here would
                // prove nothing.
                ASSERT_TRUE(button->gameObject().ActiveInHierarchy()) << handler;
                button->Click();
                // One frame lets the effects of the press run before the caller looks at them.
                Frame();
                return;
            }
        FAIL() << "no button " << handler;
    }
    // Requests of the in-house interstitial so far (each draw logs one of the two lines).
    size_t InterstitialRequests() {
        // The log keeps earlier requests too, so callers take the count before and after a step
        // and compare the difference.
        return log.Count("Zorvik Insert successLoadAdsPlatforms") + log.Count("Zorvik Error: interstitialWorkers.Count");
    }
    // Closes whatever full-screen ad is up, as a viewer would once it has run.
    void FinishAds() {
        while (ads::TestAdScreen::Get().FullScreen()) ads::TestAdScreen::Get().Finish();
    }
};

// Samples the count in the middle of each second, at 0.5 s, 1.5 s and so on, to stay clear of the
// moments at which it changes. The round ends one second after the wait: at 6 s for a wait of 5
// and at 4 s for a wait of 3.
TEST_F(RoundScreens, TheReviveCountShowsFiveFiveFourThreeTwoOneAndEndsTheRound) {
    const struct { float wait; std::vector<std::string> counts; float gameOverAt; } cases[] = {
        {5, {"5", "5", "4", "3", "2", "1"}, 6},
        {3, {"5", "3", "2", "1"}, 4},  // the opening text stays 5 whatever the wait
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        Start();
        // Set before the fall, so that the offer opens with this case's wait.
        Round().reviveWaitTime = c.wait;
        // The offer needs a rewarded ad that is ready; without one a fall leads straight to game
        // over.
        SetRewardedReady(true);
        FallAtThisGap();
        ASSERT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
        EXPECT_EQ(Revive().imgFill->FillAmount(), 1.0f);
        std::vector<std::string> counts;
        for (size_t second = 0; second < c.counts.size(); ++second) {
            // The first half second puts the samples mid-second, and whole seconds keep them
            // there.
            Seconds(second == 0 ? 0.5f : 1.0f);
            counts.push_back(Count());
        }
        EXPECT_EQ(counts, c.counts);
        // The bar drains over 6 s from 1 s after opening, whatever the wait.
        const float now = float(c.counts.size()) - 0.5f;
        // With a wait of 5 the last sample is at 5.5 s, so the bar stands at 1.5 / 6 = 0.25. With
        // a wait of 3 it is at 3.5 s and the bar at 3.5 / 6, about 0.58, so the offer ends with
        // the bar over half full.
        EXPECT_NEAR(Revive().imgFill->FillAmount(), (7.0f - now) / 6.0f, 0.02f);
        // Stops 0.1 s before the expected end, and the next step goes 0.1 s past it, which pins
        // the end to a window of 0.2 s.
        Seconds(c.gameOverAt - now - 0.1f);
        EXPECT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
        Seconds(0.2f);
        EXPECT_EQ(Round().IngameState(), IngameState::Ingame_GameOver);
        Seconds(1.1f);
        EXPECT_FALSE(Revive().gameObject().ActiveSelf());
        EXPECT_TRUE(EndGame().gameObject().ActiveInHierarchy());
        // An ad left up would hold game time still in the next case.
        FinishAds();
    }
}

TEST_F(RoundScreens, ARevivedVideoWhileTheCountShowsTwoContinuesTheRoundAndTheCountWaitsForIt) {
    Start();
    SetRewardedReady(true);
    ReadyToPlay();
    // Pass the first gap, so that the bar has progress to keep.
    std::ostringstream lines;
    {
        // The autoplayer lives in this block alone, so it is gone before the second gap and the
        // hold below is the test's own.
        Varnel::Autoplayer autoplay(engine, {1, Varnel::Accuracy::Perfect}, lines);
        ASSERT_TRUE(FramesUntil([&] { return Round().TotalPillarsPassed() == 1; }));
    }
    // The hold waits until the road takes touches again after the first crossing.
    ASSERT_TRUE(FramesUntil([&] { return Road().TouchEnabled(); }));
    Hold(40);
    ASSERT_TRUE(FramesUntil([&] { return Round().IngameState() != IngameState::Ingame_Playing; }, 2000));
    ASSERT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
    const float progress = Ingame().PlayingViewControl()->levelSliderImg->FillAmount();
    // One of two gaps is passed, which is half the bar.
    EXPECT_FLOAT_EQ(progress, 0.5f);
    ASSERT_TRUE(FramesUntil([&] { return Count() == "2"; }, 600));

    Click(Revive(), "ReviveBtn");
    const auto ad = ads::TestAdScreen::Get().FullScreen();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->kind, ads::AdKind::Rewarded);
    EXPECT_EQ(Count(), "5") << "the press shows 5 until the countdown's next step";
    // Game time stands still under the video: the countdown cannot run out.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
    ads::TestAdScreen::Get().Finish();
    Frame(2);
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_Playing);
    EXPECT_TRUE(Round().IsRevived());
    EXPECT_FALSE(Revive().gameObject().ActiveSelf());
    EXPECT_TRUE(Ingame().PlayingViewControl()->gameObject().ActiveInHierarchy());
    // The revive must hand back the same progress, not a bar that starts from zero.
    EXPECT_FLOAT_EQ(Ingame().PlayingViewControl()->levelSliderImg->FillAmount(), progress);
    // Seven seconds outlast a full offer with a wait of 5, which ends after six.
    Seconds(7);
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_Playing) << "no countdown left running";
}

// Plays six rounds in a row without resetting anything, so the rows depend on their order: the
// next level of one row is the level of the row below. A win moves up one level and a loss repeats
// it. Requests are expected in the second, third, fifth and sixth rounds, which are the ones
// played at levels 2 and 4.
TEST_F(RoundScreens, TheEndOfRoundRowsAndTheInterstitialRhythmOverRounds) {
    // Level and outcome, then what the screen shows and whether it asks the front for an interstitial.
    const struct { int level; bool win; const char* title; engine::Color32 colour; const char* label; int next; bool ask; } rounds[] = {
        {1, true, "LEVEL COMPLETED !", {255, 224, 1, 255}, "NEXT", 2, false},
        {2, false, "LEVEL FAILED !", {214, 247, 255, 255}, "AGAIN", 2, true},
        {2, true, "LEVEL COMPLETED !", {255, 224, 1, 255}, "NEXT", 3, true},
        {3, true, "LEVEL COMPLETED !", {255, 224, 1, 255}, "NEXT", 4, false},
        {4, false, "LEVEL FAILED !", {214, 247, 255, 255}, "AGAIN", 4, true},
        {4, true, "LEVEL COMPLETED !", {255, 224, 1, 255}, "NEXT", 5, true},
    };
    Start();
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.level);
        ASSERT_EQ(Round().CurrentLevel(), r.level);
        if (r.win) {
            std::ostringstream lines;
            Varnel::Autoplayer autoplay(engine, {1, Varnel::Accuracy::Perfect}, lines);
            ASSERT_TRUE(FramesUntil([&] { return Round().IngameState() == IngameState::Ingame_CompletedLevel; }));
        } else {
            // With no rewarded ad ready the fall skips the revive offer, so the losing rows reach
            // the end screen directly.
            SetRewardedReady(false);
            FallAtThisGap();
        }
        // Taken before the end screen opens, so that a request made while it opens falls into the
        // difference.
        const size_t before = InterstitialRequests();
        ASSERT_TRUE(FramesUntil([&] {
            FinishAds();  // the template manager's own interstitial, every third game over
            return EndGame().gameObject().ActiveInHierarchy();
        }, 200));
        EXPECT_EQ(InterstitialRequests() - before, r.ask ? 1u : 0u);
        FinishAds();
        EndGameViewController& end = EndGame();
        EXPECT_EQ(end.levelResultTxt->GetText(), r.title);
        EXPECT_EQ(end.levelResultTxt->color, r.colour.ToColor());
        EXPECT_EQ(end.AgainOrNextBtnTextHeHeHeHe->GetText(), r.label);
        EXPECT_EQ(end.nextLevelTxt->GetText(), std::to_string(r.next));
        EXPECT_EQ(end.winBG->ActiveSelf(), r.win);
        EXPECT_EQ(end.loseBG->ActiveSelf(), !r.win);
        EXPECT_EQ(end.WinHiaHiaHiaHia->ActiveSelf(), r.win);
        EXPECT_EQ(end.YuHiaHiaHiaHia->ActiveSelf(), !r.win);
        EXPECT_FALSE(end.FailHiaHiaHiaHia->ActiveSelf());
        Seconds(0.6f);
        Click(end, "PlayBtn");
        // The instance is tested first because the manager is replaced between rounds and may be
        // absent for some frames.
        ASSERT_TRUE(FramesUntil([&] { return IngameManager::Instance && Round().IngameState() == IngameState::Ingame_Playing; }, 600));
        ReadyToPlay();
    }
    // Levels 1 to 4 were each completed once, and the two losses moved nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVELTOPLAY"), 5);  // four completions
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VARNEL_SAVED_LEVEL"), 5);
}

TEST_F(RoundScreens, SettlingCountsCollectedPlusOneIntoTheWalletAtAnyFrameRate) {
    // At 1/30 s a count lands on its end; at 1/120 s its last step overshoots and stops one short.
    const struct { float dt; int doubledTo, totalGain, oneMore; } cases[] = {{1.0f / 30, 25, 26, 1}, {1.0f / 120, 24, 24, 0}};
    // Each settlement aims at the collected coins plus one. From 12, doubling aims at 12 + 13 =
    // 25, and claiming those aims at a gain of 26. Where the last step is lost, doubling stops at
    // 24, the claim then aims at 25 and stops at 24, and the closing count of one coin adds
    // nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        Start();
        engine::PlayerPrefs::SetInt("TOTALCOINS", 100);
        SetRewardedReady(false);
        FallAtThisGap();
        ASSERT_TRUE(FramesUntil([&] { FinishAds(); return EndGame().gameObject().ActiveInHierarchy(); }, 200));
        FinishAds();
        // The coins are put in after the end screen has opened, so that its first showing has no
        // part in the sums below.
        Wallet()->SetCollectedCoins(12);
        SetRewardedReady(true);
        EndGame().OnShow();  // shown again with coins, so that the double button is offered
        FinishAds();
        ASSERT_TRUE(EndGame().doubleCoinsBtn->ActiveSelf());
        WaitForAds();
        Click(EndGame(), "GetDoubleCoinsBtn");
        ASSERT_TRUE(ads::TestAdScreen::Get().FullScreen());
        ads::TestAdScreen::Get().Finish();
        // Runs about 1.5 s of game time in steps of the case's own length, since the step length
        // decides where the count stops.
        for (int i = 0; i < int(1.5f / c.dt); ++i) engine.Frame(c.dt);
        EXPECT_FALSE(EndGame().doubleCoinsBtn->ActiveSelf());
        EXPECT_EQ(Wallet()->CollectedCoins(), c.doubledTo);
        EXPECT_EQ(EndGame().collectedCoinsTxt->GetText(),
                  "<color=#546072>You Get</color> <color=#DD684C>" + std::to_string(c.doubledTo) +
                      "</color> <color=#546072>Coins</color>");

        Click(EndGame(), "ClaimCoinsBtn");
        for (int i = 0; i < int(1.5f / c.dt); ++i) engine.Frame(c.dt);
        EXPECT_EQ(Wallet()->TotalCoins(), 100 + c.totalGain);
        EXPECT_EQ(Wallet()->CollectedCoins(), 0);
        EXPECT_EQ(EndGame().totalCoinsTxt->GetText(), std::to_string(100 + c.totalGain));
        EXPECT_FALSE(EndGame().midBarViewTrans->gameObject().ActiveSelf());
        // Leaving after a claim settles again with what is left: the extra one, or nothing when
        // that one-coin count stops short.
        Click(EndGame(), "HomeBtn");
        for (int i = 0; i < int(1.5f / c.dt); ++i) engine.Frame(c.dt);
        EXPECT_EQ(Wallet()->TotalCoins(), 100 + c.totalGain + c.oneMore);
        // HomeBtn leads to the home scene, so the round scene is loaded again for the next case.
        engine.LoadScene("Ingame");
        Frame();
    }
}

// The round's canvas shows the picked background in the round; outside it the view layer's cover does.
TEST_F(RoundScreens, ThePickedBackgroundStaysBehindTheScenesAfterARound) {
    Start();
    // Held in a local because the view manager of the round is not the one of the home scene.
    const engine::PicturePtr picture = ViewManager::Instance->bgSprite;
    // Without this check two empty pictures would compare equal and the test would pass with no
    // background at all.
    ASSERT_TRUE(picture);
    EXPECT_EQ(engine::Renderer::Background(), picture);
    SetRewardedReady(false);
    FallAtThisGap();
    ASSERT_TRUE(FramesUntil([&] { FinishAds(); return EndGame().gameObject().ActiveInHierarchy(); }, 200));
    FinishAds();
    Seconds(0.6f);
    Click(EndGame(), "HomeBtn");
    ASSERT_TRUE(FramesUntil([&] { return engine.ActiveSceneName() == "Home"; }, 600));
    Frame();
    EXPECT_EQ(engine::Renderer::Background(), picture);
}

// Taps beside the buttons must do nothing on either screen; declining and playing again each need
// their own button.
TEST_F(RoundScreens, ATapNeitherDeclinesTheReviveNorPlaysAgain) {
    Start();
    SetRewardedReady(true);
    FallAtThisGap();
    ASSERT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
    Tap();
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
    Click(Revive(), "CloseReviveViewBtn");
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_GameOver);
    // This reference turns false once the manager is destroyed, so it shows whether a new round
    // has replaced this one.
    const engine::Ref<IngameManager> first = Round();
    Seconds(2);
    // The tap has to meet the end screen and not an ad lying over it.
    FinishAds();
    Tap();
    // Leaves time for a scene change, had the tap started one.
    Seconds(3);
    EXPECT_TRUE(first) << "only the play button leads on";
    // No level was completed, so no level to play has been stored.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LEVELTOPLAY"));
}

}  // namespace
}  // namespace Varnel::test
