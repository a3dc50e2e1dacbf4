/*
 * Follows a road from touch to landing: when it may grow, how the release tips it, how its end is
 * judged, and what that means for coins, sounds and the character. The first two tests call the
 * static calculations with plain numbers; the others run a scene frame by frame. LayRoad gives
 * them an exact length, since growth in whole frames could not end on a chosen spot. Timing
 * matters after a release: the road is flat at about 0.63 s and the walk begins 0.5 s later, so
 * coins are counted in between and the outcome is read after the walk.
 */
#include "game/round/RoadPathController.h"

#include "engine/math/Math.h"
#include "game/round/CenterPillarController.h"
#include "game/round/FadingSquareController.h"
#include "game/round/ItemController.h"
#include "game/round/PillarController.h"
#include "game/services/CoinManager.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Varnel::test {
namespace {

TEST(RoadPathControllerJudge, ThresholdsAndStrictCentre) {
    // Target pillar from its back corner to 32, centre square from 29.5 to 30.5.
    struct Case { float end; float back; RoadOutcome outcome; };
    const Case cases[] = {
        {26.90f, 27.00f, RoadOutcome::Landed},   // 0.1 short of the back corner still lands
        {2.00f, 2.15f, RoadOutcome::TooShort},   // 0.15 short does not
        {20.00f, 27.00f, RoadOutcome::TooShort},
        {32.05f, 27.00f, RoadOutcome::Landed},   // 0.05 past the forward corner still lands
        {32.06f, 27.00f, RoadOutcome::TooLong},
        {29.50f, 27.00f, RoadOutcome::Landed},   // on the centre square's edge: ordinary
        {30.50f, 27.00f, RoadOutcome::Landed},
        {29.51f, 27.00f, RoadOutcome::Perfect},
        {30.00f, 27.00f, RoadOutcome::Perfect},
    };
    // The second value is the forward corner and the third the back corner, so they do not follow
    // the order of the course.
    for (const Case& c : cases)
        EXPECT_EQ(RoadPathController::Judge({c.end, 32.0f, c.back, 29.5f, 30.5f}), c.outcome) << "end " << c.end;
}

TEST(RoadPathControllerCoins, CountIsCappedAndPositionsAlternate) {
    // The length alone allows 4 coins on 10 units, even under a limit of 20; on 20 units the limit
    // of 4 decides. A road of 3.5 is too short for even one.
    const struct { float length; int limit; int coins; } counts[] = {
        {10.0f, 4, 4}, {10.0f, 20, 4}, {20.0f, 4, 4}, {4.0f, 4, 1}, {3.5f, 4, 0},
    };
    for (const auto& c : counts)
        EXPECT_EQ(RoadPathController::PerfectCoinCount(c.length, c.limit), c.coins) << c.length << " capped at " << c.limit;

    // From the centre at 30 the offsets run 0, -2, +2, -4, +4, so in each pair the coin nearer the
    // start comes first.
    const float zs[] = {30, 28, 32, 26, 34};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RoadPathController::CoinPosition({0, 1, 30}, {0, 0, 1}, i), glm::vec3(0, 1, zs[i])) << i;
    EXPECT_EQ(RoadPathController::CoinPosition({10, 1, 0}, {1, 0, 0}, 1), glm::vec3(8, 1, 0));  // first towards the start
}

// Grows the newest road for one frame, then sets its length exactly and releases it.
RoadPathController& LayRoad(RoundScene& scene, float length) {
    // Taken before the release, so callers keep the road they laid even when the round has set out
    // a newer one. The wait uses EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    RoadPathController& road = *scene.round->GetNewestRoadPathControl();
    EXPECT_TRUE(scene.FramesUntil([&] { return road.TouchEnabled(); }));
    scene.Press();
    scene.Frame();
    const bool forward = road.RoadPathType() == RoadPathType::FORWARD_ROAD_PATH;
    const glm::vec3 base = road.meshRenderer->LocalBounds()->Size();
    // LocalBounds gives the unscaled size, so a mesh 2 long would need a scale of 5.5 for a length
    // of 11. This has to come after the growth frame, which would otherwise change the length
    // again.
    road.transform().SetLocalScale(forward ? glm::vec3(1, 1, length / base.z) : glm::vec3(length / base.x, 1, 1));
    scene.Lift();
    scene.Frame();
    return road;
}

// Keeps the pool's order, which callers compare with the order of laying. Empty references are
// skipped, and so are coins under an inactive parent.
std::vector<ItemController*> ActiveCoins(RoundScene& scene) {
    std::vector<ItemController*> out;
    for (const auto& coin : scene.pool->Coins())
        if (coin && coin->gameObject().ActiveInHierarchy()) out.push_back(coin.Get());
    return out;
}

bool AnyFadingSquareShown(RoundScene& scene) {
    const auto& squares = scene.effects->FadingSquares();
    return std::any_of(squares.begin(), squares.end(), [](const auto& s) { return s && s->gameObject().ActiveInHierarchy(); });
}

TEST(RoadPathController, TouchWaitsForTheDelayAndTheReleaseTipsTheRoad) {
    RoundScene scene;
    scene.Frame();
    RoadPathController& road = *scene.round->GetNewestRoadPathControl();
    EXPECT_FLOAT_EQ(road.GrowingSpeed(), 60.0f);

    scene.Press();
    scene.Seconds(0.4f);  // the pillar still rises; touch opens at 0.45 s
    EXPECT_FALSE(road.TouchEnabled());
    EXPECT_EQ(road.Length(), 0.0f);

    scene.Seconds(0.1f);  // the same hold now grows the road
    EXPECT_TRUE(road.TouchEnabled());
    EXPECT_GT(road.Length(), 0.0f);

    scene.Lift();
    scene.Frame();
    EXPECT_FALSE(road.TouchEnabled());
    const float length = road.Length();
    scene.Seconds(0.65f);  // wind-up 0.3 s, then 100 degrees at 300 per second
    // Flat means no rotation. The 100 degrees are the 90 from upright to flat plus the 10 of the
    // lean back.
    EXPECT_LT(engine::math::Angle(road.transform().LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    scene.Press();
    scene.Seconds(0.5f);
    EXPECT_EQ(road.Length(), length);  // a tipped road no longer grows
}

// Before tipping over, the road leans back towards the car (260 degrees forward, 100 right).
TEST(RoadPathController, TheWindUpLeansBackTowardsTheCar) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD, PillarDirection::RIGHT}));
    scene.Frame();
    for (const float length : {11.0f, 12.0f - 3.8f / 2.1f}) {  // each ends on the next centre
        RoadPathController& road = *scene.round->GetNewestRoadPathControl();
        const glm::vec3 along = road.RoadPathType() == RoadPathType::FORWARD_ROAD_PATH ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        LayRoad(scene, length);
        // The dot product is 0 for an upright road, 1 for a flat one and negative for one leaning
        // back. A lean of 10 degrees gives -sin(10), about -0.17, as the lowest value over the 30
        // frames.
        float least = 1;
        for (int i = 0; i < 30; ++i, scene.Frame())
            least = std::min(least, glm::dot(road.transform().Rotation() * along, along));
        EXPECT_NEAR(least, -std::sin(glm::radians(10.0f)), 0.01f) << int(road.RoadPathType());
        if (road.RoadPathType() == RoadPathType::FORWARD_ROAD_PATH) {
            // Only the forward road needs this wait: without it the second pass would pick up the
            // same road again.
            ASSERT_TRUE(scene.FramesUntil([&] { return scene.round->GetNewestRoadPathControl() != &road; }));
        }
    }
}

TEST(RoadPathController, OpenGuideBlocksHoldingAndReleasing) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD}), {.guideSeen = false});
    scene.Frame();
    ASSERT_TRUE(scene.player->IsOpenGuide());
    RoadPathController& road = *scene.round->GetNewestRoadPathControl();
    // Outlasts the 0.45 s touch delay, so that the delay cannot be what keeps the hold from
    // growing the road.
    scene.Seconds(0.5f);
    scene.Press();
    scene.Seconds(0.5f);
    scene.Lift();
    scene.Frame();
    EXPECT_EQ(road.Length(), 0.0f);
    EXPECT_TRUE(road.TouchEnabled());
}

// First pillar NORMAL (3 wide) at the origin: the road stands at z = 1. Target MEDIUM (3.8 wide)
// at z = 12: back corner 10.1, forward corner 13.27, centre square 11.65 to 12.35.
struct OutcomeCase {
    const char* name;
    float length;
    int coins;
    // Expected on an ordinary landing and also on a road that is too long, so it does not stand
    // for success.
    bool flash;
    bool reachesPillar;
    // Compared as a whole set: a sound too many fails as well as one missing, while repeats count
    // once.
    std::set<std::string> sounds;
    int maxCoins = 4;
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no scene, because the level depends on the case's maxCoins and is built inside the test.
class RoadOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RoadOutcomes, LayCoinsAndSendTheCharacter) {
    const OutcomeCase& c = GetParam();
    // The second slot keeps the target from being the finish pillar.
    RoundScene scene(FixedLevel({PillarDirection::FORWARD, PillarDirection::FORWARD}, 12, PillarSizeType::MEDIUM, 60, c.maxCoins));
    scene.Frame();
    LayRoad(scene, c.length);
    scene.Seconds(1.0f);  // tipped (0.63 s) and decided; the walk starts 0.5 s after the decision
    EXPECT_EQ(int(ActiveCoins(scene).size()), c.coins);
    EXPECT_EQ(AnyFadingSquareShown(scene), c.flash);

    scene.Seconds(2.5f);
    if (c.reachesPillar) {
        EXPECT_EQ(scene.player->PlayerState(), PlayerState::Player_Living);
        // The character stops on the pillar's centre even when the road ended at 10.2.
        EXPECT_EQ(scene.player->transform().Position(), glm::vec3(0, 0, 12));
        EXPECT_EQ(scene.services->coinManager->CollectedCoins(), c.coins);  // driven through them all
    } else {
        EXPECT_EQ(scene.player->PlayerState(), PlayerState::Player_Died);
        EXPECT_EQ(scene.services->coinManager->CollectedCoins(), 0);
    }
    EXPECT_EQ(scene.heard, c.sounds);
}

// With the road starting at z = 1, the ends are 12, on the centre; 10.2, just past the back corner
// at 10.1; 9.9, which is 0.2 short; and 13.4, which is 0.13 past the forward corner at 13.27. The
// last two exceed the margins of Judge. With no coins allowed, even the centred road is expected
// to be silent.
INSTANTIATE_TEST_SUITE_P(Ends, RoadOutcomes,
                         ::testing::Values(OutcomeCase{"Perfect", 11.0f, 4, false, true, {"builtAtCenterBridge", "collectCoin"}},
                                           OutcomeCase{"PerfectWithoutCoins", 11.0f, 0, false, true, {}, 0},
                                           OutcomeCase{"Landed", 9.2f, 1, true, true, {"builtBridge", "collectCoin"}},
                                           OutcomeCase{"TooShort", 8.9f, 0, false, false, {"playerDied"}},
                                           OutcomeCase{"TooLong", 12.4f, 0, true, false, {"playerDied"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoadPathController, PerfectLandingCoinsLieAlongTheRoadTop) {
    RoundScene scene;
    scene.Frame();
    LayRoad(scene, 11.0f);
    scene.Seconds(1.0f);
    std::vector<float> zs;
    for (ItemController* coin : ActiveCoins(scene)) zs.push_back(coin->transform().Position().z);
    EXPECT_EQ(zs, (std::vector<float>{6.5f, 4.5f, 8.5f, 2.5f}));  // centre 1 + 11 / 2, then -2, +2, -4
}

TEST(RoadPathController, ShortRoadSwingsDownAndDropsOutOfSight) {
    RoundScene scene;
    scene.Frame();
    RoadPathController& road = LayRoad(scene, 5.0f);
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.player->PlayerState() == PlayerState::Player_Died; }));
    ASSERT_TRUE(scene.FramesUntil([&] { return road.meshRenderer->WorldBounds()->center.y <= -20.0f; }, 600));
    // The road must get down there by moving, not by being switched off on the way.
    EXPECT_TRUE(road.gameObject().ActiveSelf());
    // Hanging from its pivot: its length points down.
    EXPECT_NEAR(glm::dot(road.transform().Rotation() * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0)), 1.0f, 1e-4f);
}

TEST(RoadPathController, ALongGapsRoadStaysUnderTheCarUntilItReachesThePillar) {
    const int gap = Varnel::LongestDistance(FixedLevel({PillarDirection::FORWARD}, 29).listPillarConfig[0]);
    RoundScene scene(FixedLevel({PillarDirection::FORWARD, PillarDirection::FORWARD}, gap));
    scene.Frame();
    RoadPathController& road = LayRoad(scene, float(gap) - 3.8f / 2.1f);  // ends on the next centre
    const float backCorner = float(gap) - 3.8f / 2.1f;
    // With half a unit left, nearly the whole road lies behind the car that still drives on it.
    // The volume follows the car, so this is when the road could be switched off too early.
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.player->transform().Position().z >= backCorner - 0.5f; }));
    EXPECT_TRUE(road.gameObject().ActiveSelf());
}

TEST(RoadPathController, RightRoadTipsAlongX) {
    RoundScene scene(FixedLevel({PillarDirection::FORWARD, PillarDirection::RIGHT}));
    scene.Frame();
    LayRoad(scene, 11.0f);  // forward first: the slot order always starts forward
    ASSERT_TRUE(scene.FramesUntil([&] { return scene.player->transform().Position() == glm::vec3(0, 0, 12); }));
    scene.Frame();
    RoadPathController& road = *scene.round->GetNewestRoadPathControl();
    ASSERT_EQ(road.RoadPathType(), RoadPathType::RIGHT_ROAD_PATH);
    EXPECT_FLOAT_EQ(road.Start(), 3.8f / 2.1f);  // the previous pillar's right corner
    // Stands upright on the corner, and the pillar rises 12 to the right of the previous one.
    EXPECT_NEAR(glm::dot(road.transform().Rotation() * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    // Read while the pillar is still rising, hence a y below 0 although x and z are already final.
    const glm::vec3 pillar = scene.round->GetNewestPillarControl()->transform().Position();
    EXPECT_EQ(pillar.x, 12.0f);
    EXPECT_EQ(pillar.z, 12.0f);
    EXPECT_LT(pillar.y, 0.0f);

    LayRoad(scene, 12.0f - road.Start());  // ends on the centre of the pillar at x = 12
    scene.Seconds(1.0f);
    // The forward road's coins were collected on the way, so the four active ones belong to this
    // road.
    const auto coins = ActiveCoins(scene);
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_EQ(coins[1]->transform().Position().x, coins[0]->transform().Position().x - 2.0f);
    EXPECT_EQ(coins[1]->transform().Position().z, 12.0f);
    scene.Seconds(2.0f);
    EXPECT_NEAR(scene.player->transform().Position().x, 12.0f, 1e-4f);
    EXPECT_EQ(scene.player->transform().Position().z, 12.0f);
}

}  // namespace
}  // namespace Varnel::test
