/*
 * Checks how motion passes between a Rigidbody and its object's transform: a dynamic body writes
 * its simulated pose to the transform, a kinematic one follows it, and setting a dynamic body's
 * transform teleports it. The fixture's Frames advances one fixed step of 0.02 s per frame, so
 * frame counts translate directly into simulated time. The last test builds its own Engine without
 * a physics world.
 */
#include "PhysicsFixture.h"

namespace engine::testing_physics {
namespace {

TEST_F(PhysicsTest, DynamicBoxFallsOntoAStaticBoxAndRests) {
    Box("pillar", {0, 0, 0});
    GameObject& box = Box("box", {0, 3, 0});
    Rigidbody& body = box.AddComponent<Rigidbody>();
    Frames(10);
    EXPECT_LT(box.transform().Position().y, 2.9f);
    EXPECT_LT(body.Velocity().y, -1.0f);
    // Another 2.8 s to land and settle. The pillar's top is at 0.5 and the box is 0.5 high from
    // its centre, so it rests at 1.0.
    Frames(140);
    EXPECT_NEAR(box.transform().Position().y, 1.0f, 0.05f);  // resting on the pillar's top face
    EXPECT_NEAR(box.transform().Position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOff) {
    GameObject& box = Box("box", {0, 3, 0});
    Rigidbody& body = box.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    Frames(20);
    // Compared exactly: with no gravity and no contact, nothing may shift the body at all.
    EXPECT_EQ(box.transform().Position().y, 3.0f);
    body.SetUseGravity(true);
    Frames(40);
    EXPECT_LT(box.transform().Position().y, 0.5f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndCarriesOthers) {
    GameObject& platform = Box("platform", {0, 0, 0}, false, {4, 1, 4});
    Rigidbody& lift = platform.AddComponent<Rigidbody>();
    lift.SetKinematic(true);
    // Starts 0.2 above its resting height, so it first has to drop onto the platform.
    GameObject& box = Box("box", {0, 1.2f, 0});
    box.AddComponent<Rigidbody>();
    Frames(50);
    EXPECT_NEAR(box.transform().Position().y, 1.0f, 0.05f);
    for (int i = 1; i <= 50; ++i) {
        // 0.02 per step of 0.02 s lifts the platform at 1 m/s. After 50 steps it is at 1.0 and the
        // box it carries at about 2.0.
        platform.transform().SetPosition({0, i * 0.02f, 0});
        Frames(1);
        EXPECT_EQ(platform.transform().Position().y, i * 0.02f);  // physics never moves it
    }
    EXPECT_NEAR(box.transform().Position().y, 2.0f, 0.1f);
}

TEST_F(PhysicsTest, ImpulseIsInstantAndTorqueActsForOneStep) {
    GameObject& character = Box("character", {0, 0, 0});
    Rigidbody& body = character.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.mass = 2.0f;
    Frames(1);
    body.AddImpulse({0, 0, 6});
    // Read before any step has run, so the impulse must change the velocity at once: 6 / 2 = 3.
    EXPECT_NEAR(body.Velocity().z, 3.0f, 1e-4f);  // impulse / mass
    body.AddTorque({0, 0, 50});
    Frames(1);
    const float spin = body.AngularVelocity().z;
    EXPECT_GT(spin, 0.5f);
    Frames(5);
    EXPECT_NEAR(body.AngularVelocity().z, spin, spin * 0.05f);  // no more push, only a little drag
    // 3 m/s over the six steps since the impulse is 0.36, a little less with drag.
    EXPECT_GT(character.transform().Position().z, 0.3f);
    EXPECT_GT(glm::angle(character.transform().Rotation()), 0.1f);
}

TEST_F(PhysicsTest, BecomingDynamicStartsFromTheCurrentPoseAtRest) {
    GameObject& character = Box("character", {0, 5, 0});
    Rigidbody& body = character.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.AddImpulse({0, 100, 0});  // ignored while kinematic
    // The transform moves 0.1 per step, which amounts to 5 m/s; that speed must not carry over
    // when the body becomes dynamic.
    for (int i = 1; i <= 10; ++i) {  // walking along z
        character.transform().SetPosition({0, 5, i * 0.1f});
        Frames(1);
    }
    body.SetKinematic(false);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    body.AddImpulse({2, 0, 0});
    Frames(1);
    const glm::vec3 p = character.transform().Position();
    // Leftover walking speed would add 0.1 to z in this one step.
    EXPECT_NEAR(p.z, 1.0f, 1e-4f);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.y, 5.0f);
}

TEST_F(PhysicsTest, MovingADynamicBodyByItsTransformTeleportsIt) {
    GameObject& box = Box("box", {0, 0, 0});
    box.AddComponent<Rigidbody>();
    Frames(10);
    box.transform().SetPosition({7, 20, 0});
    Frames(1);
    EXPECT_NEAR(box.transform().Position().x, 7.0f, 1e-4f);
    // The wider tolerance on y leaves room for one step of falling; nothing pushes the body along
    // x.
    EXPECT_NEAR(box.transform().Position().y, 20.0f, 0.1f);
}

TEST_F(PhysicsTest, ABodyLeftByOneObjectCarriesNothingToTheNext) {
    GameObject& ball = Box("ball", {0, 3, 0});
    ball.AddComponent<Rigidbody>();
    Frames(10);
    // Takes the ball out in mid-fall, so its body has a downward speed that the colliders added
    // next must not pick up.
    ball.SetActive(false);
    EnterRecorder& volume = Trigger("volume", {10, 0, 0});
    GameObject& post = Box("post", {10, 0, 0});
    Frames(10);
    EXPECT_EQ(post.transform().Position(), glm::vec3(10, 0, 0));  // a plain collider: it does not fall
    EXPECT_EQ(volume.entered, std::vector<std::string>{"post"});
    ball.SetActive(true);
    Frames(1);
    // One step from rest gives only about 0.2 m/s under earth gravity, so passing -1 needs the
    // speed gained in the first ten frames.
    EXPECT_LT(ball.GetComponent<Rigidbody>()->Velocity().y, -1.0f);  // its own motion, kept while away
    EXPECT_EQ(world->BodyCount(), 3u);
}

TEST_F(PhysicsTest, DroppingTheWorldLeavesObjectsUsable) {
    GameObject& box = Box("box", {0, 3, 0});
    box.AddComponent<Rigidbody>();
    // Destroys the world while the engine and the box live on, so the components must not reach
    // for it in the frames that follow.
    world.reset();
    Frames(5);
    EXPECT_EQ(box.transform().Position().y, 3.0f);
    // Toggling and then destroying runs the enable, disable and destroy paths with no world to
    // join or leave.
    box.SetActive(false);
    box.SetActive(true);
    GameObject::Destroy(&box);
    Frames(1);
}

TEST(PhysicsWithoutWorld, BodiesDoNotSimulateAndSayItOnce) {
    LogCapture log;
    Engine engine;
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Rigidbody>();
    a.AddComponent<BoxCollider>();
    GameObject& b = GameObject::Create("b");
    b.AddComponent<BoxCollider>();
    b.transform().SetPosition({0, 2, 0});
    Rigidbody& body = b.AddComponent<Rigidbody>();
    body.AddImpulse({0, 5, 0});
    // Replaces whatever the impulse left, so the velocity reads back as exactly (1, 0, 0) although
    // no step ever applies it to the position.
    body.SetVelocity({1, 0, 0});
    for (int i = 0; i < 10; ++i) engine.Frame(1 / 50.f);
    EXPECT_EQ(b.transform().Position(), glm::vec3(0, 2, 0));
    EXPECT_EQ(body.Velocity(), glm::vec3(1, 0, 0));
    // Two bodies over ten frames share a single message, so it is not logged per body or per
    // frame.
    EXPECT_EQ(log.Count("no physics world"), 1u);
}

}  // namespace
}  // namespace engine::testing_physics
