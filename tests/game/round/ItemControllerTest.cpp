/*
 * Takes coins from the scene's pool and drives them through growing in, spinning, being picked up
 * by the character and being left alone by another object. LayCoin puts a coin into play. The
 * outcome is read back from the coin manager's count, the coin's active flag and the burst
 * particles. Each scene is built with startRound false, so the tests lay their coins themselves.
 */
#include "game/round/ItemController.h"

#include "engine/core/Log.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

namespace Varnel::test {
namespace {

// Setup comes last, on a coin that is already placed and active; straight after it the coin's
// scale is zero.
ItemController& LayCoin(RoundScene& scene, glm::vec3 at) {
    ItemController& coin = scene.pool->GetCoinControl();
    coin.transform().SetPosition(at);
    coin.gameObject().SetActive(true);
    coin.OnSetup();
    return coin;
}

// Adds one bool per particle, so a null entry counts as 0; the null test must stay ahead of the
// dereference.
size_t PlayingBursts(RoundScene& scene) {
    size_t n = 0;
    for (const auto& p : scene.effects->CoinCollectParticles()) n += p && p->gameObject().ActiveSelf();
    return n;
}

TEST(ItemController, GrowsInAndSpins) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
    ItemController& coin = LayCoin(scene, {0, 0, 40});
    EXPECT_EQ(coin.transform().LocalScale(), glm::vec3(0));
    EXPECT_GE(coin.RotatingSpeed(), 150.0f);
    EXPECT_LE(coin.RotatingSpeed(), 350.0f);
    scene.Seconds(0.15f);
    // Half size at 0.15 s means growth takes about 0.3 s, so at 0.35 s the scale must be exactly
    // one.
    EXPECT_NEAR(coin.transform().LocalScale().x, 0.5f, 0.05f);
    scene.Seconds(0.2f);
    EXPECT_EQ(coin.transform().LocalScale(), glm::vec3(1));
    const glm::vec3 facing = coin.transform().Forward();
    scene.Frame();
    EXPECT_NE(coin.transform().Forward(), facing);
    EXPECT_EQ(coin.transform().Up(), glm::vec3(0, 1, 0));
}

TEST(ItemController, CharacterPicksUpCoinsEvenWhileTheyGrow) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
    // Calls the trigger handler directly, without physics, to leave one idle burst behind for the
    // pickups below to reuse.
    LayCoin(scene, {0, 0, 80}).OnTriggerEnter(scene.player->gameObject());
    scene.Seconds(1.0f);  // its burst has played and is idle again
    ASSERT_EQ(PlayingBursts(scene), 0u);
    ASSERT_EQ(scene.effects->CoinCollectParticles().size(), 1u);
    // Drops the warm-up coin from the count, so that the 2 expected later stands for c and d
    // alone.
    scene.services->coinManager->SetCollectedCoins(0);

    ItemController& c = LayCoin(scene, {0, 0, 40});
    ItemController& d = LayCoin(scene, {0, 0, 40});
    scene.Seconds(0.1f);
    scene.player->transform().SetPosition({0, 0, 40});  // both in one physics step, mid-growth
    scene.Frame(2);  // 60 frames a second over 50 physics steps: not every frame steps
    EXPECT_EQ(scene.services->coinManager->CollectedCoins(), 2);
    EXPECT_FALSE(c.gameObject().ActiveSelf());
    EXPECT_FALSE(d.gameObject().ActiveSelf());
    EXPECT_EQ(PlayingBursts(scene), 2u);
    EXPECT_EQ(scene.effects->CoinCollectParticles().size(), 2u);  // the second from a new copy
}

TEST(ItemController, IgnoresAnythingButTheCharacter) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.startRound = false});
    ItemController& coin = LayCoin(scene, {0, 0, 40});
    auto& stranger = engine::GameObject::Create("stranger");
    coin.OnTriggerEnter(stranger);
    EXPECT_TRUE(coin.gameObject().ActiveSelf());
    EXPECT_EQ(scene.services->coinManager->CollectedCoins(), 0);
}

}  // namespace
}  // namespace Varnel::test
