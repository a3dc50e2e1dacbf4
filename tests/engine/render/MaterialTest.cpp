/*
 * Checks how a material exposes its colours by name, how a renderer switches from a shared
 * material to its own copy, and how mesh bounds reach world space. The copying rule runs through
 * the middle tests: reading the shared material hands out the common object, while asking for the
 * own one clones it on first use and puts the clone in the renderer's slot.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

TEST(Material, NamedColoursAreItsTypedFields) {
    engine::Material m;
    EXPECT_EQ(m.GetColor("_TintColor"), Color(1));  // no tint until one is set
    EXPECT_TRUE(m.SetColor("_Color", {1, 0, 0, 1}));
    EXPECT_TRUE(m.SetColor("_TintColor", {0, 1, 0, 0.5f}));
    EXPECT_EQ(m.color, Color(1, 0, 0, 1));
    EXPECT_EQ(m.tintColor, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetColor("_TintColor"), Color(0, 1, 0, 0.5f));
    // Tinted multiplies channel by channel: (1, 0, 0, 1) × (0, 1, 0, 0.5) gives (0, 0, 0, 0.5).
    EXPECT_EQ(m.Tinted(), Color(0, 0, 0, 0.5f));
    EXPECT_TRUE(m.HasColor("_Color"));
    EXPECT_TRUE(m.HasColor("_TintColor"));
    // A property no field holds is refused and changes nothing.
    EXPECT_FALSE(m.SetColor("_EmissionColor", {1, 1, 1, 1}));
    EXPECT_FALSE(m.HasColor("_EmissionColor"));
    // An unknown name reads as all zeros, unlike an unset tint, which reads as all ones.
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0));
    EXPECT_EQ(m.Tinted(), Color(0, 0, 0, 0.5f));
}

class RendererMaterials : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::MaterialPtr shared = std::make_shared<engine::Material>();
    // Every renderer made here starts on the same shared material, so a write that leaks into it
    // shows up on the others.
    engine::MeshRenderer& Renderer(const char* name) {
        auto& r = engine::GameObject::Create(name).AddComponent<engine::MeshRenderer>();
        r.SetSharedMaterial(shared);
        return r;
    }
};

TEST_F(RendererMaterials, OwnCopyIsClonedOnceAndLeavesTheSharedOneAlone) {
    engine::MeshRenderer& a = Renderer("a");
    engine::MeshRenderer& b = Renderer("b");
    shared->color = {0.2f, 0.4f, 0.6f, 1};

    engine::Material& own = a.OwnMaterial();
    EXPECT_EQ(own.color, shared->color);  // starts as a copy
    own.color = {1, 0, 0, 1};
    EXPECT_EQ(&a.OwnMaterial(), &own);    // the same copy on every later call
    EXPECT_EQ(shared->color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(b.SharedMaterial(), shared);

    // Changing the shared material reaches every renderer still on it, and no own copy.
    shared->color = {0, 0, 1, 1};
    EXPECT_EQ(b.SharedMaterial()->color, Color(0, 0, 1, 1));
    // SharedMaterial now returns a's own copy, because the clone took the slot; that is why the
    // blue does not arrive.
    EXPECT_EQ(a.SharedMaterial()->color, Color(1, 0, 0, 1));
}

TEST_F(RendererMaterials, AssigningASharedMaterialAfterAnOwnCopyNeverWritesIntoIt) {
    engine::MeshRenderer& a = Renderer("a");
    a.OwnMaterial().color = {1, 0, 0, 1};
    auto other = std::make_shared<engine::Material>();
    // This ends the ownership of the earlier copy. If the renderer still thought it owned its
    // slot, the next write would land in other.
    a.SetSharedMaterial(other);
    a.OwnMaterial().color = {0, 1, 0, 1};
    EXPECT_EQ(other->color, Color(1));
    // Assigning the list directly is covered the same way.
    a.sharedMaterials = {shared, shared};
    // Both slots hold the same material, yet each gets a separate clone, so a change to one slot
    // cannot show in the other.
    for (auto& m : a.OwnMaterials()) m->color = {0, 0, 0, 1};
    EXPECT_EQ(shared->color, Color(1));
    EXPECT_NE(a.sharedMaterials[0], a.sharedMaterials[1]);
}

TEST_F(RendererMaterials, WorldBoundsFollowTheTransform) {
    auto& o = engine::GameObject::Create("box");
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{-1, -1, -1}, {1, 1, 1}};
    mesh->RecalculateBounds();
    auto& r = o.AddComponent<engine::MeshRenderer>();
    EXPECT_FALSE(r.WorldBounds());  // no mesh holder yet
    o.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    o.transform().SetPosition({10, 0, 0});
    o.transform().SetLocalScale({2, 1, 3});
    // The mesh reaches 1 from its centre on each axis, so the scale (2, 1, 3) gives extents of 2
    // in x and 3 in z, and the position moves the centre to x = 10.
    const auto world = r.WorldBounds();
    ASSERT_TRUE(world);
    EXPECT_NEAR(world->center.x, 10, 1e-5);
    EXPECT_NEAR(world->extents.x, 2, 1e-5);
    EXPECT_NEAR(world->extents.z, 3, 1e-5);
}

}  // namespace
