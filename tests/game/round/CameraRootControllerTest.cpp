/*
 * Checks what the round's camera rig shows and how it moves. Scenes are built with startRound off,
 * so the tests decide when play begins by raising GameStateChanged themselves. Once playing, the
 * rig eases towards the character's x and z, copies its rotation and keeps its own height, until
 * the character dies. The background tests choose a picture through a ScreenHooks function and
 * follow it to the renderer.
 */
#include "game/round/CameraRootController.h"

#include "content/pictures/Pictures.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "game/round/BGCanvas.h"
#include "game/round/ScreenHooks.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

namespace Varnel::test {
namespace {

TEST(BGCanvas, ShowsThePictureTheScreensNameBehindTheRound) {
    // No hook and an unknown name both fall back to picture 1, but only the unknown name is
    // logged.
    const struct { const char* hook; const char* shown; } cases[] = {{nullptr, "1"}, {"3", "3"}, {"6", "6"}, {"nope", "1"}};
    for (const auto& c : cases) {
        if (c.hook)
            ScreenHooks::bgSprite = [name = std::string(c.hook)] { return name; };
        else
            ScreenHooks::bgSprite = nullptr;
        {
            // The scene lives in its own block, so it is torn down before the next case installs
            // another hook.
            RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
            scene.Frame();
            const engine::PicturePtr shown = content::Pictures::Get(c.shown);
            ASSERT_TRUE(shown);
            EXPECT_EQ(scene.rig->gameObject().GetComponent<BGCanvas>()->bgImg, shown) << (c.hook ? c.hook : "no hook");
            EXPECT_EQ(engine::Renderer::Background(), shown) << (c.hook ? c.hook : "no hook");
            EXPECT_EQ(scene.log.Contains("background picture \"nope\" is unknown"), c.hook && std::string(c.hook) == "nope");
            // Removing the component is what has to clear the renderer's background, which
            // outlives the scene object.
            engine::GameObject::Destroy(scene.rig->gameObject().GetComponent<BGCanvas>());
            EXPECT_FALSE(engine::Renderer::Background());  // the round's picture leaves with the round
        }
    }
    // The hook is static and would otherwise carry over into later tests.
    ScreenHooks::bgSprite = nullptr;
}

TEST(CameraRootController, FollowsOnlyALivingCharacter) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
    engine::Transform& rig = scene.rig->transform();
    rig.SetPosition({0, 3, 0});
    // The character is moved away while the round is still preparing, so a rig that followed too
    // early would show it.
    scene.player->transform().SetPosition({4, 0, 10});
    scene.Seconds(1.0f);
    EXPECT_EQ(rig.Position(), glm::vec3(0, 3, 0));  // preparing: stands still

    IngameManager::GameStateChanged.Raise(IngameState::Ingame_Playing);
    scene.Seconds(2.0f);
    // The rig approaches its target gradually, so after 2 s it is compared with a tolerance; the
    // height is compared exactly because nothing may touch it.
    EXPECT_NEAR(rig.Position().x, 4.0f, 0.05f);
    EXPECT_NEAR(rig.Position().z, 10.0f, 0.05f);
    EXPECT_EQ(rig.Position().y, 3.0f);  // its height is its own

    // Walking to this point with false ends in the character's death, which the assertion confirms
    // before the rig's position is noted.
    scene.player->MoveToTheendOfTheBridge({4, 0, 11}, false);
    scene.Seconds(0.2f);
    ASSERT_EQ(scene.player->PlayerState(), PlayerState::Player_Died);
    const glm::vec3 at = rig.Position();
    scene.Seconds(1.0f);
    EXPECT_EQ(rig.Position(), at);  // the fall is watched from where it began
}

TEST(CameraRootController, MatchesTheCharacterWhileItTurns) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
    scene.Frame();
    IngameManager::GameStateChanged.Raise(IngameState::Ingame_Playing);
    engine::Transform& rig = scene.rig->transform();

    scene.player->RotatePlayer({10, 0, 0});
    for (int i = 0; i < 30; ++i) {
        scene.Frame();
        // Checked in every frame of the turn, so a rig lagging one frame behind would fail even if
        // it caught up at the end.
        EXPECT_LT(engine::math::Angle(rig.LocalRotation(), scene.player->transform().LocalRotation()), 0.01f) << i;
    }

}

TEST(CameraRootController, CopiesATinyDifferenceOnceThenLeavesItAlone) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
    scene.Frame();
    engine::Transform& rig = scene.rig->transform();
    // 0.05 degrees is already under the 0.1 threshold, yet the first frame of play copies it and
    // marks the turn as done.
    scene.player->transform().SetLocalRotation(engine::math::Euler(0, 0.05f, 0));
    IngameManager::GameStateChanged.Raise(IngameState::Ingame_Playing);
    scene.Frame();
    EXPECT_TRUE(scene.rig->IsDoneRotating());
    EXPECT_EQ(rig.LocalRotation(), scene.player->transform().LocalRotation());

    scene.player->transform().SetLocalRotation(engine::math::Euler(0, 0.1f, 0));
    scene.Frame();
    // The character is now at 0.1 and the rig at 0.05; a gap of 0.05 starts no new turn.
    EXPECT_EQ(rig.LocalRotation(), engine::math::Euler(0, 0.05f, 0));  // within 0.1 degrees: left alone
}

}  // namespace
}  // namespace Varnel::test
