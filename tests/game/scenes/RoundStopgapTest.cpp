/*
 * Checks the plain text messages a round shows when it ends or offers a revive, and the taps that
 * answer them. The tests start a round with two gaps, bring it to a fall or a completed level and
 * compare the round's state with the texts found on the canvases. They boot no ads:
 * SetRewardedReady alone decides whether a fall leads to the offer or straight to game over.
 */
#include "tests/game/round/RoundFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/autoplay/Autoplay.h"

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace Varnel::test {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Every text the enabled canvases show.
std::vector<std::string> TextsOnScreen() {
    std::vector<std::string> texts;
    // The list has no promised order and may hold texts that have nothing to do with the message,
    // so the tests look for single texts in it and do not compare it whole.
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::All())
        for (engine::ui::Text* text : canvas->gameObject().GetComponentsInChildren<engine::ui::Text>())
            texts.push_back(text->GetText());
    return texts;
}

class RoundStopgap : public RoundFixture {
protected:
    void StartTwoGapRound() { StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))})); }
    IngameState State() { return Round().IngameState(); }
};

TEST_F(RoundStopgap, AFallShowsTheFailedMessageAndOneFreshTapPlaysAgain) {
    StartTwoGapRound();
    // Without a rewarded ad the fall goes straight to the failed message.
    SetRewardedReady(false);
    ReadyToPlay();
    Hold(40);
    // A press held while the character falls is not a tap on the message.
    engine.input().PointerDown({270, 480});
    ASSERT_TRUE(FramesUntil([&] { return State() != IngameState::Ingame_Playing; }, 2000));
    ASSERT_EQ(State(), IngameState::Ingame_GameOver);
    engine.input().PointerUp({270, 480});
    Frame();
    const engine::Ref<IngameManager> first = Round();
    // The manager is still alive, so letting go of the old press did not start a new round.
    ASSERT_TRUE(first);
    EXPECT_THAT(TextsOnScreen(), IsSupersetOf({"LEVEL FAILED !", "Tap to play"}));

    Tap();
    Frame();
    // The old manager is gone and another has taken its place: the tap built a new round and did
    // not reset the old one.
    EXPECT_FALSE(first);
    ASSERT_TRUE(IngameManager::Instance);
    EXPECT_EQ(State(), IngameState::Ingame_Playing);
    EXPECT_THAT(TextsOnScreen(), Not(Contains("Tap to play")));
}

TEST_F(RoundStopgap, TheReviveOfferCountsDownAndDeclinesItselfWhenTheWaitRunsOut) {
    StartTwoGapRound();
    SetRewardedReady(true);
    FallAtThisGap();
    ASSERT_EQ(State(), IngameState::Ingame_Revive);
    const float wait = Round().ReviveWaitTime();
    // The steps below go to half a second before the end, which needs a wait longer than that to
    // leave a countdown to watch.
    ASSERT_GT(wait, 1.0f);
    EXPECT_THAT(TextsOnScreen(), IsSupersetOf(std::vector<std::string>{"Revive offer: " + std::to_string(int(std::ceil(wait))), "Tap to give up"}));

    Seconds(wait - 0.5f);
    EXPECT_EQ(State(), IngameState::Ingame_Revive);
    EXPECT_THAT(TextsOnScreen(), Contains("Revive offer: 1"));
    Seconds(0.6f);
    EXPECT_EQ(State(), IngameState::Ingame_GameOver);
    EXPECT_THAT(TextsOnScreen(), IsSupersetOf({"LEVEL FAILED !", "Tap to play"}));
}

TEST_F(RoundStopgap, ContinuingAfterARevivePutsTheOfferAwayAndStopsItsCountdown) {
    StartTwoGapRound();
    SetRewardedReady(true);
    FallAtThisGap();
    ASSERT_EQ(State(), IngameState::Ingame_Revive);
    // Continues the round directly, without a video, so the test covers just what continuing does
    // to the offer.
    Round().SetContinueGame();
    Frame();
    EXPECT_THAT(TextsOnScreen(), Not(Contains("Tap to give up")));
    // Goes a second past the whole wait: a countdown still running would have ended the round by
    // then.
    Seconds(Round().ReviveWaitTime() + 1);
    EXPECT_EQ(State(), IngameState::Ingame_Playing);
}

TEST_F(RoundStopgap, ACompletedLevelRetiresTheFirstRunGuideAndSaysSo) {
    StartTwoGapRound();
    // The guide opens when its key is absent, so the test must begin without one.
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(Varnel::PlayerController::GreenHandGuideKey));
    ASSERT_TRUE(Player().IsOpenGuide());
    std::ostringstream lines;
    Varnel::Autoplayer autoplay(engine, {1, Varnel::Accuracy::Perfect}, lines);
    ASSERT_TRUE(FramesUntil([&] { return autoplay.Done(); }));
    Frame();
    ASSERT_EQ(State(), IngameState::Ingame_CompletedLevel);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Varnel::PlayerController::GreenHandGuideKey), 0);
    EXPECT_THAT(TextsOnScreen(), IsSupersetOf({"LEVEL COMPLETED !", "Tap to play"}));

    // The next round shows that the guide stays away once a level has been completed.
    Tap();
    Frame();
    EXPECT_EQ(State(), IngameState::Ingame_Playing);
    EXPECT_FALSE(Player().IsOpenGuide());
    EXPECT_THAT(TextsOnScreen(), Not(Contains("LEVEL COMPLETED !")));
}

}  // namespace
}  // namespace Varnel::test
