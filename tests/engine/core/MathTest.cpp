/*
 * Checks the rotation, interpolation, smoothing and bounds helpers against results that can be
 * worked out by hand. Angles are in degrees, and vectors are compared part by part within a
 * tolerance. Rotations are compared by what they do, because one turn can be written as two
 * quaternions or as several sets of Euler angles. Edge cases such as zero frame time, zero-length
 * directions and empty ranges must give finite, defined results.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace engine::math {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same turn, so their dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST(Euler, PlacedRoadsPointTheirLengthUp) {
    ExpectNear(Euler(270, 0, 0) * glm::vec3(0, 0, 1), {0, 1, 0});
    ExpectNear(Euler(0, 0, 90) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Euler, ComposesZThenXThenY) {
    const glm::vec3 d(30, 40, 50);
    const glm::vec3 v(0.3f, -1.2f, 2.0f);
    // The innermost turn acts first: z, then x, then y. Turns about different axes do not commute,
    // so another order would give another vector.
    const glm::vec3 byHand = Euler(0, d.y, 0) * (Euler(d.x, 0, 0) * (Euler(0, 0, d.z) * v));
    ExpectNear(Euler(d) * v, byHand);
}

TEST(Euler, ReadsBackInZeroTo360) {
    // x is read back within [0, 90] or [270, 360): those angles come back as they went in
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 100}, {280, 0, 0},
                               {10, 350, 20}, {45, 200, 300}, {89, 10, 0}, {300, 10, 200}};
    for (const glm::vec3& d : cases) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        const glm::vec3 back = EulerAngles(Euler(d));
        ExpectNear(back, d, 2e-3f);
        ExpectSameRotation(Euler(back), Euler(d));
    }
    // Each angle is wrapped by whole turns: -30 to 330, -10 to 350, and -370 to 350.
    ExpectNear(EulerAngles(Euler(-30, -10, -370)), {330, 350, 350}, 2e-3f);
    // the leaned-back road's (260, 0, 0) is the same turn as (280, 180, 180)
    ExpectNear(EulerAngles(Euler(260, 0, 0)), {280, 180, 180}, 2e-3f);
}

TEST(Euler, GimbalLockStillRoundTripsTheRotation) {
    ExpectNear(EulerAngles(Euler(270, 0, 0)), {270, 0, 0}, 2e-3f);  // the placed road reads back as placed
    // With x at 90 or 270 the y and z turns share one axis, so many pairs of them give the same
    // rotation. Only the rotation and the range of the angles can be checked here, not the angles
    // themselves.
    for (const glm::vec3& d : {glm::vec3(90, 30, 40), glm::vec3(270, 10, 80)}) {
        const glm::vec3 back = EulerAngles(Euler(d));
        ExpectSameRotation(Euler(back), Euler(d));
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
}

TEST(Angle, DegreesBetweenRotations) {
    const glm::quat identity(1, 0, 0, 0);
    // The shorter way round counts: 360 - 260 = 100.
    EXPECT_NEAR(Angle(identity, Euler(260, 0, 0)), 100.0f, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 0, 100), identity), 100.0f, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 90, 0), Euler(0, 180, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(identity, -Euler(0, 30, 0)), 30.0f, 1e-3f);  // either sign of the same turn
}

TEST(Angle, TinyDifferencesReadAsZero) {
    const glm::quat identity(1, 0, 0, 0);
    // dot = cos(half angle); 0.999999 is crossed at about 0.16 degrees
    EXPECT_EQ(Angle(identity, Euler(0, 0.1f, 0)), 0.0f);
    EXPECT_EQ(Angle(identity, identity), 0.0f);
    // Half of 0.2 degrees has a cosine of about 0.9999985, below the cut, so the angle is
    // measured; half of 0.1 gives about 0.9999996 and reads as zero.
    EXPECT_GT(Angle(identity, Euler(0, 0.2f, 0)), 0.15f);
    EXPECT_EQ(Angle(glm::quat(1.0000001f, 0, 0, 0), identity), 0.0f);  // dot above 1 does not NaN
}

TEST(Nlerp, EndpointsClampAndShorterArc) {
    const glm::quat a = Euler(260, 0, 0), b(1, 0, 0, 0);
    ExpectSameRotation(Nlerp(a, b, 0), a);
    ExpectSameRotation(Nlerp(a, b, 1), b);
    ExpectSameRotation(Nlerp(a, b, -3), a);
    ExpectSameRotation(Nlerp(a, b, 7), b);
    // A straight blend of two unit quaternions is shorter than 1, so the result has to be
    // normalized to remain a pure rotation.
    EXPECT_NEAR(glm::length(Nlerp(a, b, 0.37f)), 1.0f, 1e-6f);
    // b given with the opposite sign still interpolates the short way
    const glm::quat from = Euler(0, 10, 0), to = -Euler(0, 50, 0);
    // Halfway from 10 to 50 is 30; going the long way round would give 210.
    EXPECT_NEAR(EulerAngles(Nlerp(from, to, 0.5f)).y, 30.0f, 1e-3f);
}

TEST(Slerp, MovesAtConstantAngularRate) {
    const glm::quat a = Euler(0, 0, 0), b = Euler(0, 120, 0);
    // A quarter of 120 degrees is 30. Nlerp would give only about 27.8 here, as its rate varies
    // along the arc.
    EXPECT_NEAR(Angle(a, Slerp(a, b, 0.25f)), 30.0f, 1e-2f);
    ExpectSameRotation(Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Slerp(a, b, -1.0f), a);
}

TEST(LookRotation, TurnsForwardAndKeepsUp) {
    // Not all of these have length 1, so LookRotation must cope with directions that are not
    // normalized.
    const glm::vec3 forwards[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 0}, {0.2f, -0.5f, 3}};
    for (const glm::vec3& f : forwards) {
        const glm::quat q = LookRotation(f);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(f));
        EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // no roll
        EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
    }
    // Forward and up are parallel here and cannot fix a sideways axis between them, so this needs
    // a fallback.
    ExpectNear(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});  // forward along up
    // A zero vector has no direction; the answer is no turn at all.
    ExpectSameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST(ScalarHelpers, ClampLerpInverseLerpMoveTowards) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    // The weight 1.5 is clamped to 1 and gives the end value; the unclamped form below goes on to
    // 2 + 1.5 * 2 = 5.
    EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    ExpectNear(Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 0.5f), {1, 2, 3});
    EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(InverseLerp(2, 4, 9), 1.0f);
    // A range that runs downwards works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
    // An empty range would divide zero by zero; the result is 0 instead.
    EXPECT_EQ(InverseLerp(2, 2, 2), 0.0f);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step of 3 is longer than the distance of 1, so it stops on the target.
    EXPECT_EQ(MoveTowards(0.0f, -1.0f, 3.0f), -1.0f);
    ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), {0, 0, 4});
    // Already at the target, where the direction to it has no length to divide by.
    ExpectNear(MoveTowards(glm::vec3(1), glm::vec3(1), 4.0f), glm::vec3(1));
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    float x = 0, v = 0;
    float previous = x;
    for (int frame = 0; frame < 120; ++frame) {
        // The velocity is passed by reference and carried from frame to frame; each followed value
        // needs its own variable, kept between calls.
        x = SmoothDamp(x, 10.0f, v, 0.3f, kInfinity, 1 / 60.f);
        EXPECT_GE(x, previous);
        EXPECT_LE(x, 10.0f);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    // After one smoothing time a critically damped spring has covered most of the way, not all.
    float y = 0, w = 0;
    // 18 frames of 1/60 s make 0.3 s, exactly the smoothing time.
    for (int frame = 0; frame < 18; ++frame) y = SmoothDamp(y, 10.0f, w, 0.3f, kInfinity, 1 / 60.f);
    EXPECT_GT(y, 5.0f);
    EXPECT_LT(y, 9.5f);
}

TEST(SmoothDamp, MaxSpeedLimitsTheStep) {
    float x = 0, v = 0;
    for (int frame = 0; frame < 60; ++frame) x = SmoothDamp(x, 100.0f, v, 0.1f, 5.0f, 1 / 60.f);
    // One second at no more than 5 units per second covers at most 5; the lower bound shows that
    // it gets close to that speed.
    EXPECT_LE(x, 5.0f + 1e-3f);
    EXPECT_GT(x, 4.0f);
}

TEST(SmoothDamp, ZeroFrameTimeKeepsStateFinite) {
    float v = 2.0f;
    // With no time passed, working out a velocity as distance over time would divide by zero. The
    // value and its velocity must both come back unchanged.
    EXPECT_EQ(SmoothDamp(3.0f, 3.0f, v, 0.3f, kInfinity, 0.0f), 3.0f);
    EXPECT_EQ(v, 2.0f);
    glm::vec3 vel(0.0f);
    const glm::vec3 p = SmoothDamp(glm::vec3(1), glm::vec3(1), vel, 0.3f, kInfinity, 0.0f);
    ExpectNear(p, glm::vec3(1));
    EXPECT_FALSE(std::isnan(vel.x));
}

TEST(SmoothDamp, VectorFollowReachesTarget) {
    glm::vec3 p(0), v(0);
    const glm::vec3 target(3, 0, -4);
    for (int frame = 0; frame < 180; ++frame) {
        p = SmoothDamp(p, target, v, 0.3f, kInfinity, 1 / 60.f);
        // The target is 5 from the origin (3, 4, 5 triangle), so a greater length would mean it
        // was overshot.
        EXPECT_LE(glm::length(p), 5.0f + 1e-4f);
    }
    ExpectNear(p, target, 1e-2f);
}

TEST(Bounds, TransformedHoldsTheRotatedScaledBox) {
    // A Bounds is a centre and half sizes, so this box spans y from 0 to 1.
    const Bounds local{{0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}};  // unit box standing on the origin
    // Built up as move * turn * scale, which acts on a point in the reverse order: scaled first,
    // then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(10, 0, 0));
    m = m * glm::mat4_cast(Euler(0, 45, 0));
    m = glm::scale(m, glm::vec3(2, 1, 2));
    const Bounds world = Bounds::Transformed(local, m);
    const float half = std::sqrt(2.0f);  // a 2x2 square turned 45 degrees reaches sqrt(2)
    ExpectNear(world.center, {10, 0.5f, 0});
    ExpectNear(world.extents, {half, 0.5f, half});

    // A placed forward road: 270 about x lays its length (z) along world y.
    const Bounds road{{0, 0, 1}, {0.25f, 0.1f, 1}};
    // The length, z from 0 to 2, becomes y from 0 to 2, and the thickness of 0.1 either way moves
    // from y to z.
    const Bounds up = Bounds::Transformed(road, glm::mat4_cast(Euler(270, 0, 0)));
    ExpectNear(up.Min(), {-0.25f, 0, -0.1f});
    ExpectNear(up.Max(), {0.25f, 2, 0.1f});
}

}  // namespace
}  // namespace engine::math
