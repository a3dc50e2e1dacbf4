/*
 * Checks how pooled round objects are handed out, reused, replaced and cleared away. The tests
 * that count or compare copies directly build a scene without a round controller, so nothing else
 * draws from the pool. The tests of the volume run whole frames, because it follows the character
 * and switches objects off as frames pass. A copy switched off in this way is idle again and can
 * be fetched once more, which is what the last test measures over five gaps.
 */
#include "game/round/PoolManager.h"

#include "game/round/CenterPillarController.h"
#include "game/round/FinishedPillarController.h"
#include "game/round/ItemController.h"
#include "game/round/PillarController.h"
#include "game/round/RoadPathController.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

namespace Varnel::test {
namespace {

// A copy is idle while its object is inactive, so fetching alone does not reserve it. The test
// activates a, is given b, then frees a and gets a back rather than a third copy.
TEST(PoolManager, ReusesOnlyIdleCopiesOfTheRequestedKind) {
    RoundScene scene(LevelConfig{}, {.startRound = false});
    PoolManager& pool = *scene.pool;

    PillarController& a = pool.GetPillarControl(PillarSurfaceType::GRASS, PillarSizeType::SMALL);
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    EXPECT_EQ(a.transform().Position(), glm::vec3(0));
    a.gameObject().SetActive(true);
    PillarController& b = pool.GetPillarControl(PillarSurfaceType::GRASS, PillarSizeType::SMALL);
    EXPECT_NE(&a, &b);
    b.gameObject().SetActive(true);
    a.gameObject().SetActive(false);
    EXPECT_EQ(&pool.GetPillarControl(PillarSurfaceType::GRASS, PillarSizeType::SMALL), &a);

    PillarController& big = pool.GetPillarControl(PillarSurfaceType::GRASS, PillarSizeType::BIG);
    EXPECT_NE(&big, &a);  // an idle SMALL copy never serves a BIG request
    EXPECT_EQ(big.PillarSizeType(), PillarSizeType::BIG);
    EXPECT_EQ(pool.GetPillarControl(PillarSurfaceType::ROCK, PillarSizeType::SMALL).PillarSurfaceType(), PillarSurfaceType::ROCK);
    // Four copies exist: two GRASS SMALL, one GRASS BIG and one ROCK SMALL. The fetch that
    // returned a again added none.
    EXPECT_EQ(pool.Pillars().size(), 4u);

    CenterPillarController& marker = pool.GetCenterPillarControl(CenterPillarSizeType::HUGE);
    EXPECT_EQ(marker.CenterPillarSizeType(), CenterPillarSizeType::HUGE);
    EXPECT_EQ(&pool.GetCenterPillarControl(CenterPillarSizeType::HUGE), &marker);  // fetched twice without activation

    RoadPathController& road = pool.GetForwardRoadPathControl();
    EXPECT_EQ(road.RoadPathType(), RoadPathType::FORWARD_ROAD_PATH);
    EXPECT_EQ(pool.GetRightRoadPathControl().RoadPathType(), RoadPathType::RIGHT_ROAD_PATH);
}

TEST(PoolManager, ANewPoolReplacesTheOldOne) {
    RoundScene scene(LevelConfig{}, {.startRound = false});
    // Kept to ask later whether the object is gone; the check below accepts an empty reference as
    // well as an object marked as destroyed.
    engine::Ref<engine::GameObject> old = &scene.pool->gameObject();
    auto& next = engine::GameObject::Create("PoolManager 2").AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::Instance.Get(), &next);
    EXPECT_TRUE(!old || old->IsDestroyed());
    // Destroying the newer pool must empty Instance at once, as no frame runs before the check,
    // and the replaced pool must not come back.
    engine::GameObject::Destroy(&next.gameObject());
    EXPECT_EQ(PoolManager::Instance.Get(), nullptr);
}

TEST(PoolManager, ACopyUnderAnInactiveParentCountsAsIdle) {
    RoundScene scene(LevelConfig{}, {.startRound = false});
    auto& parent = engine::GameObject::Create("parent", nullptr, false);
    ItemController& coin = scene.pool->GetCoinControl();
    // The coin's own flag is on, but the inactive parent keeps it inactive in the hierarchy. A
    // pool that asked only ActiveSelf would make a second coin here.
    coin.gameObject().SetActive(true);
    coin.transform().SetParent(&parent.transform());
    EXPECT_EQ(&scene.pool->GetCoinControl(), &coin);
}

TEST(PoolManager, EveryFinishPillarIsNew) {
    RoundScene scene(LevelConfig{}, {.startRound = false});
    // Returned as a pointer because there may be nothing to return: once the template table is
    // emptied below, the result is null.
    PillarController* first = scene.pool->GetFinishedPillarControl(PillarSurfaceType::SAND);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->gameObject().ActiveSelf());  // idle, yet not handed out again
    PillarController* second = scene.pool->GetFinishedPillarControl(PillarSurfaceType::SAND);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->PillarSurfaceType(), PillarSurfaceType::SAND);
    EXPECT_EQ(second->PillarSizeType(), PillarSizeType::MEDIUM);
    scene.pool->pillarTypeDatas.clear();
    EXPECT_EQ(scene.pool->GetFinishedPillarControl(PillarSurfaceType::SAND), nullptr);
}

TEST(PoolManager, EachLevelGetsItsOwnFinishPillar) {
    // With a single slot, the newest pillar after one frame is already the finish.
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}));
    scene.Frame();
    PillarController* finish = scene.round->GetNewestPillarControl();
    ASSERT_NE(finish, nullptr);
    EXPECT_NE(finish->gameObject().GetComponent<FinishedPillarController>(), nullptr);
    for (const auto& pooled : scene.pool->Pillars()) EXPECT_NE(pooled.Get(), finish);
}

TEST(ObjectResetter, FollowsTheLivingCharacterInHeightAndDepthOnly) {
    RoundScene scene;
    scene.Frame();
    ObjectResetter& volume = *scene.volume;
    const glm::vec3 start = volume.transform().Position();
    EXPECT_EQ(volume.offset, start);  // taken against a character at the origin

    scene.player->transform().SetPosition({7, 0, 30});
    // Three seconds let the volume come within 0.01 of its new depth. The character's move to x =
    // 7 must leave the volume's x exactly as it was.
    scene.Seconds(3.0f);
    EXPECT_EQ(volume.transform().Position().x, start.x);
    EXPECT_NEAR(volume.transform().Position().z, 30 + volume.offset.z, 0.01f);
}

TEST(ObjectResetter, StandsStillWhileTheCharacterFalls) {
    RoundScene scene;
    scene.Frame();
    scene.player->MoveToTheendOfTheBridge({0, 0, 2}, false);  // walks off and dies
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.player->PlayerState() == PlayerState::Player_Died; }));
    const glm::vec3 at = scene.volume->transform().Position();
    scene.Seconds(1.0f);
    // Proves that the character really fell during that second; otherwise an unmoved volume would
    // show nothing.
    EXPECT_LT(scene.player->transform().Position().y, -1.0f);
    EXPECT_EQ(scene.volume->transform().Position(), at);
}

TEST(ObjectResetter, SwitchesOffWhatPassesIntoIt) {
    RoundScene scene;
    scene.Frame();
    ItemController& coin = scene.pool->GetCoinControl();
    // Placed before activation, so the coin is never active elsewhere. At 100 units to the side it
    // also shows how far the volume reaches across the course.
    coin.transform().SetPosition(scene.volume->transform().Position() + glm::vec3(100, 0, 0));
    coin.gameObject().SetActive(true);
    PillarController& pillar = scene.pool->GetPillarControl(PillarSurfaceType::GRASS, PillarSizeType::SMALL);
    pillar.transform().SetPosition({-40, 0, scene.volume->transform().Position().z});
    pillar.gameObject().SetActive(true);
    scene.Frame(3);
    EXPECT_FALSE(coin.gameObject().ActiveSelf());
    EXPECT_FALSE(pillar.gameObject().ActiveSelf());
    EXPECT_TRUE(scene.player->gameObject().ActiveSelf());
}

TEST(ObjectResetter, RecyclesWhatTheCourseLeftBehind) {
    RoundScene scene(FixedLevel(std::vector<PillarDirection>(6, PillarDirection::FORWARD), 12, PillarSizeType::MEDIUM, 60, 4));
    scene.Frame();
    for (int gap = 0; gap < 5; ++gap) {
        RoadPathController& road = *scene.round->GetNewestRoadPathControl();
        ASSERT_TRUE(scene.FramesUntil([&] { return road.TouchEnabled(); })) << "gap " << gap;
        scene.Press();
        scene.Frame();
        // Makes the road end on the next pillar's centre. For the first gap that is a length of 12
        // - 1 = 11, divided by the unscaled mesh length to give the scale.
        road.transform().SetLocalScale({1, 1, (12.0f * (gap + 1) - road.Start()) / road.meshRenderer->LocalBounds()->Size().z});
        scene.Lift();
        ASSERT_TRUE(scene.FramesUntil([&] { return scene.round->GetNewestRoadPathControl() != &road; })) << "gap " << gap;
    }
    // Five gaps in, what lies behind the volume went back to the pool and was handed out again.
    EXPECT_FALSE(scene.pool->Pillars()[0]->gameObject().ActiveSelf());  // the NORMAL start pillar
    // Five centred roads with four coins each lay twenty coins, so these limits hold only if
    // copies are reused.
    EXPECT_LE(scene.pool->ForwardRoads().size(), 3u);
    EXPECT_LE(scene.pool->Pillars().size(), 5u);  // the volume trails past the longest gap: one pillar more stays out
    EXPECT_LE(scene.pool->Coins().size(), 8u);
}

}  // namespace
}  // namespace Varnel::test
