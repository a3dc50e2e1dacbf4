/*
 * Takes the character through going live, turning, walking to pillar centres, falling, reviving
 * and the first-run guide. The tests call its moves directly or send presses and lifts, step
 * frames, and then read the player, the round's state, the newest road and the number of pillars
 * left to create. Player and round announce their states through static events, which outlive a
 * single test's locals.
 */
#include "game/round/PlayerController.h"

#include "engine/math/Math.h"
#include "game/round/RoadPathController.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

namespace Varnel::test {
namespace {

// Measures the heading from +z towards +x, which is why x comes first in atan2: facing (0,0,1)
// gives 0 and (1,0,0) gives 90. Height is ignored.
float HeadingDegrees(const PlayerController& player) {
    const glm::vec3 f = player.transform().Forward();
    return engine::math::WrapAngle(std::atan2(f.x, f.z) * engine::math::kRad2Deg);
}

TEST(PlayerController, LivesOnceTheRoundPlays) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
    scene.Frame();
    EXPECT_EQ(scene.player->PlayerState(), PlayerState::Player_Prepare);
    EXPECT_TRUE(scene.player->rigid->isKinematic);

    std::vector<PlayerState> seen;
    // Listens from after the first frame, so seen holds just the changes that the three raises
    // below bring about. They must add up to a single change to living; a repeated Playing must
    // not announce it again.
    const auto id = PlayerController::PlayerStateChanged.Add([&](PlayerState s) { seen.push_back(s); });
    IngameManager::GameStateChanged.Raise(IngameState::Ingame_Revive);
    IngameManager::GameStateChanged.Raise(IngameState::Ingame_Playing);
    IngameManager::GameStateChanged.Raise(IngameState::Ingame_Playing);
    // The handler holds a reference to the local vector while the event is static, so it has to be
    // removed before the vector goes out of scope.
    PlayerController::PlayerStateChanged.Remove(id);
    EXPECT_EQ(seen, std::vector<PlayerState>{PlayerState::Player_Living});
}

TEST(PlayerController, TurnsAtItsSpeedAndSkipsTinyTurns) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
    scene.Frame();
    PlayerController& player = *scene.player;
    player.rotatingSpeed = 30;

    player.RotatePlayer({10, 0, 0});  // 90 degrees at 30 per second
    scene.Seconds(1.5f);
    EXPECT_NEAR(HeadingDegrees(player), 45.0f, 1.0f);
    // 2.95 s in all makes 88.5 degrees, so the turn must still be under way; the next step reaches
    // 3.05 s, past the 3 s the turn needs.
    scene.Seconds(1.45f);
    EXPECT_LT(HeadingDegrees(player), 89.9f);
    scene.Seconds(0.1f);
    EXPECT_NEAR(HeadingDegrees(player), 90.0f, 1e-3f);

    const glm::quat before = player.transform().LocalRotation();
    // The player now faces +x, and this target lies 0.4 degrees beyond that heading. So small a
    // turn must leave the rotation exactly as it was, hence the comparison without tolerance.
    const float tiny = std::tan(0.4f * engine::math::kDeg2Rad);
    player.RotatePlayer({100, 0, -100 * tiny});
    scene.Seconds(0.5f);
    EXPECT_EQ(player.transform().LocalRotation(), before);
}

TEST(PlayerController, WalkTakesDistanceOverSpeedAndAskesForTheNextPillar) {
    RoundScene scene(FixedLevel(std::vector<PillarDirection>(4, PillarDirection::FORWARD)));
    scene.Frame();
    // Walks are counted by this list: an arrival takes one entry off it, so its size shows whether
    // the next pillar has been asked for.
    const size_t left = scene.round->ListPillarCreationData().size();
    scene.player->MoveToCenterOfPillar(scene.player->transform().Position());
    EXPECT_EQ(scene.round->ListPillarCreationData().size(), left - 1);  // a walk of 0 ends at once
    EXPECT_EQ(scene.round->TotalPillarsPassed(), 1);

    scene.player->MoveToCenterOfPillar({0, 0, 5});  // 5 units at 10 per second
    scene.Seconds(0.45f);
    EXPECT_NEAR(scene.player->transform().Position().z, 4.5f, 0.2f);
    // At 0.45 s the player is near 4.5 of 5 units and the list has not shrunk again; the request
    // belongs to the arrival, not to the start of the walk.
    EXPECT_EQ(scene.round->ListPillarCreationData().size(), left - 1);
    scene.Seconds(0.1f);
    EXPECT_EQ(scene.player->transform().Position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(scene.player->SavedPosition(), glm::vec3(0, 0, 5));
    EXPECT_EQ(scene.round->ListPillarCreationData().size(), left - 2);
}

TEST(PlayerController, FallingShortSwingsTheRoadDownBeforeThePush) {
    RoundScene scene;
    scene.Frame();
    RoadPathController& road = *scene.round->GetNewestRoadPathControl();
    const glm::quat standing = road.transform().LocalRotation();
    // The flag tells the two falls apart: false for a road that ends short of the pillar, true for
    // one that reaches beyond it.
    scene.player->MoveToTheendOfTheBridge({0, 0, 4}, false);  // clear of the first pillar
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.player->PlayerState() == PlayerState::Player_Died; }));
    // Readings at 0.1 s and 0.25 s after death pin the order. At the first the road has already
    // swung while the body, now moved by physics, is still slow; the push falls between the two.
    scene.Seconds(0.1f);
    EXPECT_FALSE(scene.player->rigid->isKinematic);
    EXPECT_GT(engine::math::Angle(road.transform().LocalRotation(), standing), 1.0f);
    EXPECT_GT(scene.player->rigid->Velocity().y, -5.0f);  // not pushed yet
    scene.Seconds(0.15f);
    EXPECT_LT(scene.player->rigid->Velocity().y, -9.0f);
}

TEST(PlayerController, FallingBeyondLeavesTheRoadWhereItLies) {
    RoundScene scene;
    scene.Frame();
    RoadPathController& road = *scene.round->GetNewestRoadPathControl();
    const glm::quat standing = road.transform().LocalRotation();
    // The target is the spot the player stands on, so the walk covers no distance and the z
    // reached below has to come from the push.
    scene.player->MoveToTheendOfTheBridge({0, 0, 0}, true);
    scene.Seconds(0.5f);
    EXPECT_EQ(engine::math::Angle(road.transform().LocalRotation(), standing), 0.0f);
    EXPECT_GT(scene.player->transform().Position().z, 0.5f);  // pushed along its heading
}

TEST(PlayerController, FallOutOfSightEndsTheRoundWithoutARewardedVideo) {
    RoundScene scene;
    scene.Frame();
    scene.player->MoveToTheendOfTheBridge({0, 0, 2}, false);
    // 600 frames are ten seconds at 60 a second. If the round is still playing by then, the
    // assertion stops the test before the end state is read.
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.round->IngameState() != IngameState::Ingame_Playing; }, 600));
    EXPECT_EQ(scene.round->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_LE(scene.player->transform().Position().y, -20.0f);
    EXPECT_FALSE(scene.player->meshRenderer->visible);
    // The body is kinematic again once the round is over, so physics no longer carries it further
    // down.
    EXPECT_TRUE(scene.player->rigid->isKinematic);
}

TEST(PlayerController, ATapTooShortToLeaveThePillarStillEndsTheRound) {
    RoundScene scene;
    ASSERT_TRUE(scene.FramesUntil([&] {
        auto* road = scene.round->GetNewestRoadPathControl();
        // There may be no newest road in the first frames, so the pointer is tested before it is
        // used.
        return road && road->TouchEnabled();
    }));
    scene.Press();
    scene.Frame();
    scene.Lift();  // the road ends on the character's own pillar
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.round->IngameState() != IngameState::Ingame_Playing; }, 900));
    EXPECT_EQ(scene.round->IngameState(), IngameState::Ingame_GameOver);
}

TEST(PlayerController, ReviveRestoresPlaceAndHeadingWithAFreshRoad) {
    // With a rewarded video ready, the first fall leads to the revive state instead of game over.
    RoundScene scene(FixedLevel({PillarDirection::FORWARD, PillarDirection::FORWARD}), {.rewardedReady = true});
    scene.Frame();
    // A heading of 20 degrees differs from the starting one, so a revive that merely reset the
    // rotation would be caught.
    scene.player->transform().SetLocalEulerAngles({0, 20, 0});
    scene.player->MoveToTheendOfTheBridge({0, 0, 2}, false);
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.round->IngameState() == IngameState::Ingame_Revive; }, 600));
    const glm::vec3 angles = scene.player->SavedAngles();
    EXPECT_NEAR(angles.y, 20.0f, 1e-3f);

    scene.round->SetContinueGame();
    // No frame is stepped after SetContinueGame, so state, place, heading and visibility must all
    // be restored within the call itself.
    EXPECT_EQ(scene.player->PlayerState(), PlayerState::Player_Living);
    EXPECT_EQ(scene.player->transform().Position(), glm::vec3(0));  // fell before any arrival
    EXPECT_NEAR(scene.player->transform().LocalEulerAngles().y, angles.y, 1e-3f);
    EXPECT_TRUE(scene.player->meshRenderer->visible);
    RoadPathController& road = *scene.round->GetNewestRoadPathControl();
    EXPECT_EQ(road.Length(), 0.0f);
    // The fresh road refuses touches at first and accepts them by 0.12 s.
    EXPECT_FALSE(road.TouchEnabled());
    scene.Seconds(0.12f);
    EXPECT_TRUE(road.TouchEnabled());

    scene.player->MoveToTheendOfTheBridge({0, 0, 4}, false);
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.player->PlayerState() == PlayerState::Player_Died; }));
    scene.Seconds(0.1f);
    EXPECT_GT(scene.player->rigid->Velocity().y, -5.0f);  // from rest, not with the first fall's speed
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.round->IngameState() != IngameState::Ingame_Playing; }, 600));
    // The second fall ends the round outright: the revive is not offered again.
    EXPECT_EQ(scene.round->IngameState(), IngameState::Ingame_GameOver);
}

TEST(PlayerController, FirstRunGuideBlocksUntilClosed) {
    struct Case { bool seen; bool open; };
    // A guide already seen stays closed and an unseen one opens with the scene; the flag and the
    // guide object must agree in both cases.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.guideSeen = c.seen});
        EXPECT_EQ(scene.player->IsOpenGuide(), c.open);
        EXPECT_EQ(scene.player->GreenHandGuide->ActiveSelf(), c.open);
    }
    // A tap on the guide closes it; that touch neither grows nor tips the road.
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.guideSeen = false});
    scene.Seconds(0.5f);
    RoadPathController& road = *scene.round->GetNewestRoadPathControl();
    // The road already accepts touches here, so it is the open guide alone that keeps the next
    // press from growing it.
    ASSERT_TRUE(road.TouchEnabled());
    scene.Press();
    scene.Seconds(0.2f);
    scene.Lift();
    scene.Frame();
    EXPECT_FALSE(scene.player->GreenHandGuide->ActiveSelf());
    EXPECT_TRUE(scene.player->IsOpenGuide());  // for 0.1 s touches still do not reach the road
    scene.Seconds(0.1f);
    EXPECT_FALSE(scene.player->IsOpenGuide());
    EXPECT_EQ(road.Length(), 0.0f);
    // The closing tap must not use up the road. The same 0.2 s press that did nothing before now
    // makes it grow.
    EXPECT_TRUE(road.TouchEnabled());
    scene.Press();
    scene.Seconds(0.2f);
    EXPECT_GT(road.Length(), 0.0f);
}

}  // namespace
}  // namespace Varnel::test
