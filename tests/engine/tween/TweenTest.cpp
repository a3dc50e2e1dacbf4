/*
 * Steps tweens through a real Engine in frames of exact length and checks values, completion,
 * looping and pausing. Tweens have no update call of their own here: Frame moves them, by game
 * time, so the time scale slows them too. A tween that completes, or whose target is destroyed,
 * leaves the list of active ones, and only the first kind calls its completion handler.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::tween {
namespace {

constexpr float kFrame = 1 / 64.0f;  // exact in binary, so durations end on a known frame

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // The z turn of the object, in degrees, from its local x axis.
    float ZAngle() const {
        // The angle comes back between -180 and 180 degrees, so code that follows a longer turn
        // has to add up steps.
        const glm::vec3 x = object.transform().LocalRotation() * glm::vec3(1, 0, 0);
        return std::atan2(x.y, x.x) * math::kRad2Deg;
    }

    Engine engine;
    GameObject& object = GameObject::Create("Target");
};

TEST_F(TweenTest, ScaleFollowsItsEaseAndCompletesOnceOnTheLastFrame) {
    object.transform().SetLocalScale(glm::vec3(0));
    int completions = 0;
    TweenPtr tween = ScaleTo(object.transform(), glm::vec3(1), 0.5f);
    tween->OnComplete([&] { ++completions; });
    Frames(16);  // a quarter of a second: half-way
    // No ease was set, so this is the default one: OutQuad at 0.5 is 1 - 0.25 = 0.75.
    EXPECT_NEAR(object.transform().LocalScale().x, Evaluate(Ease::OutQuad, 0.5f), 1e-5);
    // 31 frames are 0.484 s, one frame short of the 0.5 s duration.
    Frames(15);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completions, 1);
    // Compared exactly, so the last step must set the end value itself and not a rounded one near
    // it.
    EXPECT_EQ(object.transform().LocalScale(), glm::vec3(1));
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(TweenTest, FullTurnTravelsTheWholeAngleClockwise) {
    const float target = 70 - 2520.0f;  // seven turns clockwise, less the prize's angle
    bool done = false;
    RotateZ(object.transform(), 0, target, 5)->OnComplete([&] { done = true; });
    float travelled = 0, last = ZAngle(), halfway = 0;
    for (int frame = 1; frame <= 320 && !done; ++frame) {
        engine.Frame(kFrame);
        float step = ZAngle() - last;
        // Undoes the jump at half a turn. Going from -170 to 175 reads as a step of 345, and
        // taking off one full turn leaves the true -15.
        step -= 360 * std::round(step / 360);  // frames turn far less than half a turn
        EXPECT_LE(step, 1e-3f) << "frame " << frame;  // never back the other way
        travelled += step;
        last = ZAngle();
        // Frame 160 of 320 is half the time but, with the ease, three quarters of the way: 0.75 ×
        // -2450 = -1837.5 degrees.
        if (frame == 160) halfway = travelled;
    }
    EXPECT_TRUE(done);
    EXPECT_NEAR(travelled, target, 0.05);
    EXPECT_NEAR(halfway, target * Evaluate(Ease::OutQuad, 0.5f), 0.05);  // 1 - (1 - t)²
    EXPECT_NEAR(std::fmod(ZAngle() + 360, 360), 70, 1e-3);
}

TEST_F(TweenTest, ShakeLoopsBackAndForthAndPausesWhereItIs) {
    object.transform().SetLocalScale(glm::vec3(1));
    TweenPtr shake = ShakeScale(object.transform(), 6, 0.15f, 2, 20, true);
    // With -1 the loops have no end, and Yoyo plays every second run backwards.
    shake->SetLoops(-1, LoopType::Yoyo);
    float largest = 0;
    for (int i = 0; i < 64 * 5; ++i) {
        engine.Frame(kFrame);
        largest = std::max(largest, glm::length(glm::vec2(object.transform().LocalScale()) - glm::vec2(1)));
    }
    EXPECT_GT(largest, 0.03f);
    EXPECT_LE(largest, 0.15f + 1e-4);

    shake->Pause();
    const glm::vec3 held = object.transform().LocalScale();
    const float elapsed = shake->Elapsed();
    // Over three seconds of frames pass, and neither the scale nor the elapsed time may move.
    Frames(200);
    EXPECT_EQ(object.transform().LocalScale(), held);
    EXPECT_EQ(shake->Elapsed(), elapsed);

    shake->Play();
    // 5 s before the pause and 2.5 s now make 7.5 s, which is 1.5 s into the second run of the 6 s
    // shake.
    Frames(64 * 2 + 32);  // past the end of the first run: it plays back without completing
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_EQ(shake->CompletedLoops(), 1);
    EXPECT_NE(object.transform().LocalScale(), held);
}

TEST_F(TweenTest, ShakeFadesOutAndEndsOnItsStartScale) {
    object.transform().SetLocalScale(glm::vec3(2));
    TweenPtr shake = ShakeScale(object.transform(), 2, 0.5f, 5, 20, true);
    float early = 0, late = 0;
    for (int i = 1; i <= 128; ++i) {
        engine.Frame(kFrame);
        const float off = glm::length(glm::vec2(object.transform().LocalScale()) - glm::vec2(2));
        // Compares the first half second with the last 24 of the 128 frames, so the fading shows
        // although single frames vary.
        if (i < 32) early = std::max(early, off);
        if (i > 104) late = std::max(late, off);
    }
    EXPECT_FALSE(shake->IsActive());
    EXPECT_LT(late, early);
    EXPECT_EQ(object.transform().LocalScale(), glm::vec3(2));
}

TEST_F(TweenTest, TimerRunsOnGameTimeAndReportsEachStep) {
    std::vector<float> values;
    bool done = false;
    Timer(0, 10, 1, [&](float v) { values.push_back(v); })->SetEase(Ease::Linear).OnComplete([&] { done = true; });
    engine.SetTimeScale(0.5f);
    // 64 frames at half speed cover 0.5 s, so the linear timer stands at 5.
    Frames(64);  // half a second of game time
    EXPECT_FALSE(done);
    EXPECT_NEAR(values.back(), 5, 1e-4);
    engine.SetTimeScale(1);
    Frames(31);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    // One report for each frame: 64 + 31 + 1.
    EXPECT_EQ(values.size(), 96u);
    EXPECT_EQ(values.back(), 10);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompleting) {
    bool completed = false;
    TweenPtr tween = ScaleTo(object.transform(), glm::vec3(3), 1);
    tween->OnComplete([&] { completed = true; });
    TweenPtr linked = Timer(0, 0, 1);
    // A timer moves no object, so it has to be tied to one before that object's destruction can
    // end it.
    linked->SetTarget(object);
    Frames(3);
    GameObject::Destroy(&object);
    // Twice the duration, so a tween that survived would have completed by now.
    Frames(64 * 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(linked->IsActive());
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(TweenTest, ATweenStartedDuringAnUpdateStepsInThatFrame) {
    struct Starter : Component {
        TweenPtr tween;
        void OnUpdate() override {
            if (!tween) tween = Timer(0, 1, 1);
        }
    };
    Starter& starter = object.AddComponent<Starter>();
    engine.Frame(kFrame);
    ASSERT_TRUE(starter.tween);
    // The tween was created inside this frame's OnUpdate and has already advanced by one frame, so
    // tweens are stepped after the component updates.
    EXPECT_EQ(starter.tween->Elapsed(), kFrame);
}

TEST_F(TweenTest, RestartLoopsCarryTheLeftoverTime) {
    int completions = 0;
    TweenPtr tween = Timer(0, 1, 0.25f);
    tween->SetLoops(3).OnComplete([&] { ++completions; });
    // One long frame ends the first loop of 0.25 s and leaves 0.05 s for the second.
    engine.Frame(0.3f);
    EXPECT_EQ(tween->CompletedLoops(), 1);
    EXPECT_NEAR(tween->Elapsed(), 0.05f, 1e-5);
    // The total is 0.8 s, past 3 × 0.25 = 0.75 s, so this frame finishes two loops at once, and
    // completion is still reported once.
    engine.Frame(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
}

}  // namespace
}  // namespace engine::tween
