/*
 * Checks how world poses are composed from parents, what reparenting preserves and that a parent
 * loop is refused. World values are compared within a small tolerance, since composing rotations
 * and scales leaves rounding error.
 */
#include "engine/core/Engine.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldPoseComposesParents) {
    Engine e;
    auto& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = GameObject::Create("child", &parent.transform());
    // The parent applies scale, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then
    // (2, 0, 0), then (12, 0, 0).
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().Position(), {12, 0, 0});  // +z turned to +x, doubled
    // A direction takes the rotation only, so the scale of 2 does not lengthen it.
    ExpectNear(child.transform().Forward(), {1, 0, 0});
    ExpectNear(child.transform().TransformPoint({0, 0, 0}), {12, 0, 0});
}

TEST(Transform, ReparentKeepsWorldPoseOnlyWhenAsked) {
    Engine e;
    auto& pillar = GameObject::Create("pillar");
    pillar.transform().SetLocalPosition({0, -5, 20});
    pillar.transform().SetLocalScale({3, 1, 3});
    pillar.transform().SetLocalEulerAngles({0, 30, 0});
    auto& square = GameObject::Create("square", &pillar.transform());
    square.transform().SetLocalPosition({0, 1, 0});
    // Copied before the parent changes: (0, 1, 0) under the pillar is (0, -4, 20) in the world.
    const glm::vec3 pos = square.transform().Position();
    const glm::quat rot = square.transform().Rotation();
    const glm::vec3 scale = square.transform().LossyScale();

    square.transform().SetParent(nullptr, true);
    ExpectNear(square.transform().Position(), pos);
    EXPECT_NEAR(math::EulerAngles(square.transform().Rotation()).y, math::EulerAngles(rot).y, 1e-3f);
    ExpectNear(square.transform().LossyScale(), scale);

    // As a root, the square had local values equal to its world values. Keeping them under the
    // pillar leaves LocalPosition at pos while the world pose changes.
    square.transform().SetParent(&pillar.transform(), false);
    ExpectNear(square.transform().LocalPosition(), pos);  // local values kept as they were
    EXPECT_TRUE(square.transform().IsChildOf(pillar.transform()));
}

TEST(Transform, RefusesCycles) {
    Engine e;
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b", &a.transform());
    // b already hangs under a, so accepting this would close a loop; the refusal leaves both links
    // as they were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().Parent(), nullptr);
    EXPECT_EQ(b.transform().Parent(), &a.transform());
}
