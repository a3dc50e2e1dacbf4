/*
 * Runs particle systems and trails through a real Engine, one fixed step at a time, and checks the
 * points and particles they hold afterwards. Objects are created through GameObject without naming
 * an engine, so each test builds its Engine first. Time moves only through Frame, so the lifetimes
 * below are counted in frames of a sixtieth of a second.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The burst fires at time 0. With startLifetime at 1, the multiplier passed in is the particles'
// lifetime in seconds. Callers start the system with Play themselves.
engine::ParticleSystem& Burst(int count, float lifetimeMultiplier) {
    auto& p = engine::GameObject::Create("effect").AddComponent<engine::ParticleSystem>();
    p.bursts = {{0, count}};
    p.startLifetime = 1;
    p.startLifetimeMultiplier = lifetimeMultiplier;
    return p;
}

TEST(ParticleSystem, BurstLivesForTheStartLifetimeMultiplierThenStops) {
    engine::Engine engine;
    auto& p = Burst(12, 0.5f);
    p.Play();
    engine.Frame(kDt);
    EXPECT_EQ(p.Particles().size(), 12u);
    EXPECT_TRUE(p.IsAlive());
    for (int i = 0; i < 28; ++i) engine.Frame(kDt);  // 0.48 s
    EXPECT_EQ(p.Particles().size(), 12u);
    // That makes 32 frames, or 0.533 s, past the lifetime of 1 × 0.5 = 0.5 s.
    for (int i = 0; i < 3; ++i) engine.Frame(kDt);
    EXPECT_TRUE(p.Particles().empty());
    for (int i = 0; i < 40; ++i) engine.Frame(kDt);
    EXPECT_FALSE(p.IsAlive());
}

TEST(ParticleSystem, CapAtMaxParticlesAndReplayWithoutGrowing) {
    engine::Engine engine;
    auto& p = Burst(50, 1);
    p.maxParticles = 20;
    p.Play();
    engine.Frame(kDt);
    EXPECT_EQ(p.Particles().size(), 20u);
    // Taken once the cap has cut 50 particles to 20. Each later round lasts 70 frames, about 1.17
    // s, so a burst has died out before the next Play and its storage can be reused.
    const size_t capacity = p.Particles().capacity();
    for (int round = 0; round < 5; ++round) {
        p.Play();
        for (int i = 0; i < 70; ++i) engine.Frame(kDt);
    }
    EXPECT_EQ(p.Particles().capacity(), capacity);
}

TEST(ParticleSystem, ParticlesFlyOutAndFall) {
    engine::Engine engine;
    // The 2 s lifetime outlasts the 91 frames run here; otherwise the last loop would have no
    // particles to look at.
    auto& p = Burst(30, 2);
    p.spread = 0;  // straight up
    p.gravity = 10;
    p.transform().SetPosition({3, 1, 0});
    p.Play();
    engine.Frame(kDt);
    for (const auto& q : p.Particles()) {
        EXPECT_NEAR(q.position.x, 3, 1e-3);
        EXPECT_GT(q.velocity.y, 0);
    }
    for (int i = 0; i < 90; ++i) engine.Frame(kDt);  // 1.5 s: every launch speed <= 5 has turned round
    for (const auto& q : p.Particles()) EXPECT_LT(q.velocity.y, 0);
}

TEST(ParticleSystem, DeactivatingClearsAndANewEngineStillSimulates) {
    {
        engine::Engine engine;
        auto& p = Burst(5, 1);
        p.Play();
        engine.Frame(kDt);
        p.gameObject().SetActive(false);
        EXPECT_TRUE(p.Particles().empty());
        EXPECT_FALSE(p.IsPlaying());
    }
    // The first engine is gone by now, so nothing the particle system kept from it may be needed
    // here.
    engine::Engine second;
    auto& p = Burst(5, 1);
    p.playOnEnable = false;
    p.Play();
    second.Frame(kDt);
    EXPECT_EQ(p.Particles().size(), 5u);
}

TEST(ParticleSystem, PlayOnEnableAndLoopingEmission) {
    engine::Engine engine;
    // Created inactive, so the fields are set before SetActive(true) enables the component and
    // playOnEnable takes effect.
    auto& o = engine::GameObject::Create("loop", nullptr, false);
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.playOnEnable = true;
    p.loop = true;
    p.duration = 0.5f;
    p.bursts = {{0, 3}};
    p.emissionRate = 60;
    // Longer than the whole run, so no particle expires and the count is the plain sum of what was
    // emitted.
    p.startLifetime = 10;
    o.SetActive(true);
    for (int i = 0; i < 60; ++i) engine.Frame(kDt);  // two loops of 0.5 s: 3 + 30 each
    EXPECT_NEAR(double(p.Particles().size()), 66.0, 2.0);
    EXPECT_TRUE(p.IsPlaying());
}

TEST(TrailRenderer, KeepsPointsForItsLifetimeAndOnlyWhenMoving) {
    engine::Engine engine;
    auto& o = engine::GameObject::Create("car");
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    // One step of 0.06 stays under the 0.1 minimum and two steps, 0.12, pass it, so ten frames
    // leave five points.
    for (int i = 0; i < 10; ++i) {
        o.transform().SetPosition({0, 0, 0.06f * i});  // a little over half the minimum distance per frame
        engine.Frame(kDt);
    }
    EXPECT_EQ(trail.Points().size(), 5u);
    for (int i = 0; i < 40; ++i) engine.Frame(kDt);  // standing still: the old points expire
    ASSERT_EQ(trail.Points().size(), 1u);            // only where it stands, nothing to draw
    EXPECT_NEAR(trail.Points()[0].position.z, 0.54f, 1e-5);

    trail.emitting = false;
    trail.Clear();
    // A jump this long would add a point if the trail were still emitting.
    o.transform().SetPosition({5, 0, 0});
    engine.Frame(kDt);
    EXPECT_TRUE(trail.Points().empty());
}

}  // namespace
