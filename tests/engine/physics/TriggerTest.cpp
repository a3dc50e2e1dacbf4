#include "PhysicsFixture.h"

namespace engine::testing_physics {
namespace {

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, EnterOncePerOverlapStartAndAgainAfterLeaving) {
    EnterRecorder& coin = Trigger("coin", {0, 0, 0});
    GameObject& player = Box("player", {5, 0, 0});
    player.SetTag("Player");
    player.AddComponent<Rigidbody>().SetKinematic(true);
    std::vector<std::string> tags;
    coin.onEnter = [&](GameObject& other) { tags.push_back(other.Tag()); };

    Frames(3);
    EXPECT_TRUE(coin.entered.empty());
    player.transform().SetPosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(coin.entered, Names{"player"});
    EXPECT_EQ(tags, Names{"Player"});
    player.transform().SetPosition({0.2f, 0.1f, 0});  // moving inside is still the same overlap
    Frames(10);
    EXPECT_EQ(coin.entered.size(), 1u);
    player.transform().SetPosition({3, 0, 0});
    Frames(2);
    player.transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(coin.entered, (Names{"player", "player"}));
}

TEST_F(PhysicsTest, OnlyNewOverlapsAreReportedAmongOngoingOnes) {
    // b joins between two ongoing overlaps while a leaves; then a comes back.
    EnterRecorder& volume = Trigger("volume", {0, 0, 0}, glm::vec3(3.0f));
    GameObject& a = Box("a", {-1, 0, 0});
    GameObject& b = Box("b", {10, 0, 0});
    Box("c", {1, 0, 0});
    Frames(2);
    EXPECT_EQ(volume.entered, (Names{"a", "c"}));
    b.transform().SetPosition({0, 0, 0});
    a.transform().SetPosition({-10, 0, 0});
    Frames(2);
    EXPECT_EQ(volume.entered, (Names{"a", "c", "b"}));
    a.transform().SetPosition({-1, 0, 0});
    Frames(2);
    EXPECT_EQ(volume.entered, (Names{"a", "c", "b", "a"}));
}

TEST_F(PhysicsTest, EnterIsReportedDuringTheFixedStep) {
    EnterRecorder& volume = Trigger("volume", {0, 0, 0});
    Box("pillar", {0, 0, 0});
    size_t seenByLaterFixedSystem = 0;
    engine.AddSystem(Phase::Fixed, [&] { seenByLaterFixedSystem = volume.entered.size(); });
    engine.Frame(1 / 50.f);
    EXPECT_EQ(seenByLaterFixedSystem, 1u);
    EXPECT_EQ(volume.entered, Names{"pillar"});
}

TEST_F(PhysicsTest, CollidersWithoutBodiesStillReachTriggers) {
    // The clean-up volume and the pillars it passes are all plain colliders moved by their transforms.
    EnterRecorder& resetter = Trigger("resetter", {-10, 0, 0});
    Box("pillar", {0, 0, 0});
    Box("far pillar", {0, 0, 10});
    Frames(2);
    EXPECT_TRUE(resetter.entered.empty());
    resetter.transform().SetPosition({0, 0, 0.4f});
    Frames(1);
    EXPECT_EQ(resetter.entered, Names{"pillar"});
}

TEST_F(PhysicsTest, TwoTriggersEachHearTheOther) {
    EnterRecorder& coin = Trigger("coin", {0, 0, 0});
    EnterRecorder& resetter = Trigger("resetter", {0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(coin.entered, Names{"resetter"});
    EXPECT_EQ(resetter.entered, Names{"coin"});
}

TEST_F(PhysicsTest, LayersDecideWhichPairsMeet) {
    // Every box overlaps the volume; each case is the box's layer and mask against the volume's.
    struct Case {
        const char* name;
        int layer;
        uint16_t mask;
    };
    EnterRecorder& volume = Trigger("volume", {0, 0, 0}, glm::vec3(4.0f));
    BoxCollider& volumeCollider = *volume.gameObject().GetComponent<BoxCollider>();
    volumeCollider.layer = 1;
    volumeCollider.layerMask = 0b0110;  // layers 1 and 2
    for (const Case& c : {Case{"meets", 2, 0b0010}, Case{"outside the volume's mask", 3, 0xFFFF},
                          Case{"volume outside its mask", 2, 0b0100}, Case{"default", 0, 0xFFFF}}) {
        BoxCollider& collider = *Box(c.name, {0, 0, 0}).GetComponent<BoxCollider>();
        collider.layer = c.layer;
        collider.layerMask = c.mask;
    }
    Frames(2);
    EXPECT_EQ(volume.entered, Names{"meets"});

    // A wider mask takes effect at the next step; the overlap that went on is not a new one.
    volumeCollider.layerMask = 0xFFFF;
    Frames(2);
    EXPECT_EQ(volume.entered, (Names{"meets", "outside the volume's mask", "default"}));
}

TEST_F(PhysicsTest, InactiveObjectsDoNotTriggerAndComeBackWhenReactivated) {
    EnterRecorder& volume = Trigger("volume", {0, 0, 0});
    GameObject& road = Box("road", {0, 0, 0});
    road.SetActive(false);
    Frames(3);
    EXPECT_TRUE(volume.entered.empty());
    road.SetActive(true);
    Frames(1);
    EXPECT_EQ(volume.entered, Names{"road"});

    // Leaving and coming back within one frame is a new overlap.
    road.SetActive(false);
    road.SetActive(true);
    Frames(1);
    EXPECT_EQ(volume.entered.size(), 2u);

    // The trigger itself, and a disabled collider component, take no part either.
    volume.gameObject().SetActive(false);
    Frames(2);
    road.GetComponent<BoxCollider>()->SetEnabled(false);
    volume.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(volume.entered.size(), 2u);
    road.GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(volume.entered.size(), 3u);
    EXPECT_EQ(world->BodyCount(), 2u);
}

TEST_F(PhysicsTest, InactiveParentTakesItsChildrenOut) {
    EnterRecorder& volume = Trigger("volume", {0, 0, 0});
    GameObject& pillar = GameObject::Create("pillar");
    GameObject& square = Box("square", {0, 0, 0});
    square.transform().SetParent(&pillar.transform());
    pillar.SetActive(false);
    Frames(2);
    EXPECT_TRUE(volume.entered.empty());
    pillar.SetActive(true);
    Frames(1);
    EXPECT_EQ(volume.entered, Names{"square"});
}

TEST_F(PhysicsTest, DeactivatingInsideTheCallbackIsSafe) {
    // The clean-up volume switches off every coin it meets, all in one step; the coins are
    // triggers too, but once switched off they hear nothing more of that step.
    EnterRecorder& resetter = Trigger("resetter", {0, 0, 0}, glm::vec3(4.0f));
    resetter.onEnter = [](GameObject& other) { other.SetActive(false); };
    std::vector<EnterRecorder*> coins;
    for (int i = 0; i < 5; ++i) coins.push_back(&Trigger("coin" + std::to_string(i), {i * 0.5f - 1, 0, 0}, glm::vec3(0.4f)));
    Frames(1);
    EXPECT_EQ(resetter.entered.size(), coins.size());
    for (EnterRecorder* coin : coins) {
        EXPECT_FALSE(coin->gameObject().ActiveSelf());
        EXPECT_TRUE(coin->entered.empty());
    }
    // Switched back on where they are, they are new overlaps.
    for (EnterRecorder* coin : coins) coin->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(resetter.entered.size(), 2 * coins.size());
}

TEST_F(PhysicsTest, ATriggerSwitchedOffInACallbackHearsNoMore) {
    EnterRecorder& coin = Trigger("coin", {0, 0, 0});  // reported first: it joined first
    EnterRecorder& resetter = Trigger("resetter", {0, 0, 0});
    Box("road", {0, 0, 0});
    coin.onEnter = [&](GameObject&) { resetter.gameObject().SetActive(false); };
    Frames(1);
    EXPECT_EQ(coin.entered, (Names{"resetter", "road"}));
    EXPECT_TRUE(resetter.entered.empty());
}

TEST_F(PhysicsTest, AnObjectSwitchedOffInACallbackIsNotReportedToLaterTriggers) {
    EnterRecorder& first = Trigger("first", {0, 0, 0});
    EnterRecorder& second = Trigger("second", {0, 0, 0});
    Box("road", {0, 0, 0});
    first.onEnter = [](GameObject& other) {
        if (other.Name() == "road") other.SetActive(false);
    };
    Frames(1);
    EXPECT_EQ(first.entered, (Names{"second", "road"}));
    EXPECT_EQ(second.entered, Names{"first"});
}

TEST_F(PhysicsTest, DestroyingInsideTheCallbackIsSafe) {
    EnterRecorder& volume = Trigger("volume", {0, 0, 0}, glm::vec3(3.0f));
    Box("a", {0, 0, 0});
    Box("b", {0.5f, 0, 0});
    Names heard;
    volume.onEnter = [&](GameObject& other) {
        heard.push_back(other.Name());
        GameObject::Destroy(&other);
        if (other.Name() == "a") GameObject::Destroy(&volume.gameObject());
    };
    Frames(2);
    EXPECT_EQ(heard, Names{"a"});       // the volume went with a, so b is never reported
    EXPECT_EQ(world->BodyCount(), 1u);      // b, still in the world
}

TEST_F(PhysicsTest, ColliderFitsTheScaledMeshBounds) {
    struct Case {
        float probeY;
        bool overlaps;
    };
    // A pillar mesh 1 high with its pivot at the bottom, scaled to 4 high.
    for (const Case c : {Case{3.5f, true}, Case{0.2f, true}, Case{4.6f, false}, Case{-0.6f, false}}) {
        SCOPED_TRACE(c.probeY);
        GameObject& pillar = GameObject::Create("pillar");
        pillar.AddComponent<FixedBounds>(Bounds{{0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}});
        pillar.AddComponent<BoxCollider>();
        pillar.transform().SetLocalScale({1, 4, 1});
        EnterRecorder& probe = Trigger("probe", {0, c.probeY, 0}, glm::vec3(0.1f));
        Frames(1);
        EXPECT_EQ(probe.entered.size(), c.overlaps ? 1u : 0u);
        GameObject::Destroy(&pillar);
        GameObject::Destroy(&probe.gameObject());
        Frames(1);
    }
}

TEST_F(PhysicsTest, GrowingColliderKeepsItsOverlap) {
    // A road that grows every frame while already touching a trigger is one overlap, not many.
    EnterRecorder& volume = Trigger("volume", {0, 0, 0});
    GameObject& road = GameObject::Create("road");
    road.AddComponent<FixedBounds>(Bounds{{0, 0, 0.5f}, {0.5f, 0.5f, 0.5f}});
    road.AddComponent<BoxCollider>();
    road.transform().SetLocalScale({1, 1, 0.1f});
    for (int i = 1; i <= 20; ++i) {
        road.transform().SetLocalScale({1, 1, 0.1f * i});
        Frames(1);
    }
    EXPECT_EQ(volume.entered, Names{"road"});
}

TEST_F(PhysicsTest, ResizingAColliderReachesAndLeavesTriggers) {
    // A road growing along +z from the origin meets a coin ahead, shrinks away from it, and grows back.
    EnterRecorder& coin = Trigger("coin", {0, 0, 5}, glm::vec3(0.5f));
    GameObject& road = GameObject::Create("road");
    road.AddComponent<FixedBounds>(Bounds{{0, 0, 0.5f}, {0.5f, 0.5f, 0.5f}});
    road.AddComponent<BoxCollider>();
    struct Case {
        float length;
        size_t enters;
    };
    for (const Case c : {Case{1, 0}, Case{4.5f, 0}, Case{5, 1}, Case{6, 1}, Case{2, 1}, Case{5.5f, 2}}) {
        SCOPED_TRACE(c.length);
        road.transform().SetLocalScale({1, 1, c.length});
        Frames(1);
        EXPECT_EQ(coin.entered.size(), c.enters);
    }
}

TEST_F(PhysicsTest, AnInactiveColliderTouchesNothingAndComesBackWhereItsObjectIs) {
    // The pools switch coins off and on again elsewhere; a switched-off coin must not be met.
    EnterRecorder& volume = Trigger("volume", {0, 0, 0});
    EnterRecorder& far = Trigger("far volume", {0, 0, 20});
    GameObject& coin = Box("coin", {0, 0, 0}, true);
    Frames(1);
    ASSERT_EQ(volume.entered, Names{"coin"});
    coin.SetActive(false);
    far.transform().SetPosition({0, 0, 0.2f});  // sweeps over the inactive coin
    Frames(2);
    EXPECT_EQ(far.entered, Names{"volume"});
    far.transform().SetPosition({0, 0, 20});
    coin.transform().SetPosition({0, 0, 20.3f});
    coin.SetActive(true);
    Frames(1);
    EXPECT_EQ(volume.entered, (Names{"coin", "far volume"}));
    EXPECT_EQ(far.entered, (Names{"volume", "coin"}));

    // Resized while away, it comes back at its new size; destroyed while away, it leaves the world.
    coin.SetActive(false);
    coin.GetComponent<BoxCollider>()->SetBox(glm::vec3(0.0f), {1, 1, 20.5f});
    coin.transform().SetPosition({0, 0, 10});
    Frames(1);
    coin.SetActive(true);
    Frames(1);
    EXPECT_EQ(volume.entered, (Names{"coin", "far volume", "coin"}));
    EXPECT_EQ(far.entered, (Names{"volume", "coin", "coin"}));
    coin.SetActive(false);
    GameObject::Destroy(&coin);
    Frames(1);
    EXPECT_EQ(world->BodyCount(), 2u);
}

TEST_F(PhysicsTest, StillCollidersSeeChangesOfSizeAndOfTheirMeshSource) {
    // Nothing moves here: every overlap starts from a change of box alone.
    EnterRecorder& coin = Trigger("coin", {0, 0, 3}, glm::vec3(0.5f));
    GameObject& road = Box("road", {0, 0, 0});
    road.GetComponent<BoxCollider>()->fitToMesh = true;  // no mesh yet: the unit box
    Frames(2);
    EXPECT_TRUE(coin.entered.empty());
    auto& mesh = road.AddComponent<FixedBounds>(Bounds{{0, 0, 0}, {0.5f, 0.5f, 4}});
    Frames(1);
    EXPECT_EQ(coin.entered, Names{"road"});
    mesh.bounds = Bounds{{0, 0, 0}, {0.5f, 0.5f, 1}};
    Frames(1);
    mesh.bounds = Bounds{{0, 0, 0}, {0.5f, 0.5f, 4}};
    Frames(1);
    EXPECT_EQ(coin.entered, (Names{"road", "road"}));
    GameObject::Destroy(static_cast<Component*>(&mesh));
    Frames(2);
    road.AddComponent<FixedBounds>(Bounds{{0, 0, 0}, {0.5f, 0.5f, 4}});
    Frames(1);
    EXPECT_EQ(coin.entered, (Names{"road", "road", "road"}));
}

}  // namespace
}  // namespace engine::testing_physics
