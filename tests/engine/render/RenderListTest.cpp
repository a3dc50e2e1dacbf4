/*
 * Places meshes, trails and particle systems before a camera, collects them into a render list and
 * checks what gets drawn and in which order. Draws don't carry their own transforms: they point
 * into one instance array by first index and count, and effects point into one vertex array in the
 * same way. Opaque draws may merge several meshes, while transparent ones stay single so that they
 * can be sorted by distance.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderList;

// A camera at the origin looking along +z, and unit boxes placed in front of it or not.
class RenderListTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Built in the engine declared above it, so the order of these members matters.
    engine::Camera& camera = GameObject::Create("cam").AddComponent<engine::Camera>();
    engine::MeshPtr box = Box();
    RenderList list;

    // Three vertices are enough to give bounds of half a unit either way on each axis.
    static engine::MeshPtr Box() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->positions = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
        mesh->indices = {0, 1, 2};
        mesh->RecalculateBounds();
        return mesh;
    }
    static engine::MaterialPtr Paint(Color c, bool transparent = false) {
        auto m = std::make_shared<engine::Material>();
        m->color = c;
        m->transparent = transparent;
        return m;
    }
    // Without a mesh argument the fixture's box is used; an empty mesh is still a mesh and is
    // kept. A null material leaves the renderer with none assigned.
    engine::MeshRenderer& Place(glm::vec3 at, engine::MaterialPtr material, engine::MeshPtr mesh = nullptr) {
        GameObject& o = GameObject::Create("box");
        o.transform().SetPosition(at);
        o.AddComponent<engine::MeshFilter>().sharedMesh = mesh ? mesh : box;
        auto& r = o.AddComponent<engine::MeshRenderer>();
        if (material) r.SetSharedMaterial(std::move(material));
        return r;
    }
    // The portrait size matters for culling: the aspect is 540 / 960 = 0.5625, so the view is much
    // narrower than it is high.
    void Collect() { list.Collect(camera, {540, 960}); }
    // Opaque draws are counted by their instances because several meshes can share one draw; each
    // transparent draw is one mesh. Effects are not counted.
    size_t Instances() const {
        size_t n = 0;
        for (const auto& d : list.opaque) n += d.instanceCount;
        return n + list.transparent.size();
    }
    // The fourth column of the model matrix is the translation. An index outside the array throws
    // instead of reading past it.
    float InstanceZ(uint32_t i) const { return list.instances.at(i).model[3].z; }
};

TEST_F(RenderListTest, LeavesOutWhatTheCameraCannotSee) {
    // The visible member is the flag set on the renderer, while drawn is the expected outcome.
    struct Case { const char* what; glm::vec3 at; glm::vec3 scale; bool visible; bool drawn; };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, glm::vec3(1), true, true},
        {"behind", {0, 0, -10}, glm::vec3(1), true, false},
        {"far to the side", {100, 0, 10}, glm::vec3(1), true, false},
        {"beyond the far plane", {0, 0, 2000}, glm::vec3(1), true, false},
        {"straddling the edge", {3.5f, 0, 10}, glm::vec3(1), true, true},  // the view reaches x = 3.25 there
        {"scaled flat", {0, 0, 10}, {1, 0, 1}, true, false},
        {"hidden", {0, 0, 10}, glm::vec3(1), false, false},
    };
    for (const Case& c : cases) {
        // In the straddling case the box spans x from 3.0 to 4.0 and the view ends at 3.25, so a
        // part is inside although its centre is not.
        engine::MeshRenderer& r = Place(c.at, Paint(Color(1)));
        r.transform().SetLocalScale(c.scale);
        r.visible = c.visible;
        Collect();
        EXPECT_EQ(Instances(), c.drawn ? 1u : 0u) << c.what;
        GameObject::Destroy(&r.gameObject());
        // Lets the destroyed box leave the scene, so the next case counts its own box alone.
        engine.Frame(1 / 60.f);
    }
    // Nothing to draw without a mesh or with an empty one.
    Place({0, 0, 10}, nullptr, std::make_shared<engine::Mesh>());
    Collect();
    EXPECT_EQ(Instances(), 0u);
}

TEST_F(RenderListTest, OpaqueMeshesOfOneMaterialAreOneInstancedDrawNearestFirst) {
    const auto stone = Paint({0.5f, 0.5f, 0.5f, 1});
    stone->tintColor = {1, 0.5f, 0, 1};
    // Placed out of order, so the nearest-first result must come from sorting and not from
    // creation order.
    for (float z : {30.f, 10.f, 20.f}) Place({0, 0, z}, stone);
    Place({0, 0, 15}, Paint({0, 0, 1, 1}));
    Collect();
    ASSERT_EQ(list.opaque.size(), 2u);
    // The order between the two materials is left open here; only the order inside the stone draw
    // is checked.
    const auto& run = list.opaque[0].material == stone.get() ? list.opaque[0] : list.opaque[1];
    ASSERT_EQ(run.instanceCount, 3u);
    EXPECT_EQ(run.color, Color(0.5f, 0.25f, 0, 1));  // main colour times tint
    EXPECT_FLOAT_EQ(InstanceZ(run.firstInstance), 10);
    EXPECT_FLOAT_EQ(InstanceZ(run.firstInstance + 1), 20);
    EXPECT_FLOAT_EQ(InstanceZ(run.firstInstance + 2), 30);
    // Three stone instances and one blue share the array.
    EXPECT_EQ(list.instances.size(), 4u);
}

TEST_F(RenderListTest, TransparentMeshesComeOneByOneBackToFrontAfterTheOpaqueOnes) {
    const auto glass = Paint({1, 1, 1, 0.5f}, true);
    for (float z : {10.f, 40.f, 20.f}) Place({0, 0, z}, glass);
    Place({0, 0, 30}, Paint(Color(1)));
    Collect();
    ASSERT_EQ(list.opaque.size(), 1u);
    ASSERT_EQ(list.transparent.size(), 3u);
    // Blending needs the farther surface drawn first, so this is the reverse of the opaque order.
    const float expected[] = {40, 20, 10};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.transparent[i].instanceCount, 1u);
        EXPECT_GE(list.transparent[i].firstInstance, 1u);  // the opaque instance comes first
        EXPECT_FLOAT_EQ(InstanceZ(list.transparent[i].firstInstance), expected[i]);
    }
}

TEST_F(RenderListTest, SubmeshesTakeTheirMaterialsAndTheLastOneRepeats) {
    auto mesh = Box();
    mesh->indices = {0, 1, 2, 0, 2, 1, 1, 2, 0};
    // Each pair is a first index and a count, cutting the nine indices into three triangles.
    mesh->submeshes = {{0, 3}, {3, 3}, {6, 3}};
    const auto a = Paint({1, 0, 0, 1}), b = Paint({0, 1, 0, 1});
    // Three submeshes against two materials: the first takes a, the second b, and the third has no
    // entry of its own and takes b again.
    Place({0, 0, 10}, nullptr, mesh).sharedMaterials = {a, b};
    Place({0, 0, 12}, nullptr, Box());  // no material: drawn plain white
    Collect();
    ASSERT_EQ(list.opaque.size(), 4u);
    int withA = 0, withB = 0, plain = 0;
    for (const auto& d : list.opaque) {
        withA += d.material == a.get();
        withB += d.material == b.get();
        // Comparing the mesh keeps the three submesh draws out of this count, leaving the separate
        // box without a material.
        plain += d.color == Color(1) && d.mesh != mesh;
    }
    EXPECT_EQ(withA, 1);
    EXPECT_EQ(withB, 2);
    EXPECT_EQ(plain, 1);
}

TEST_F(RenderListTest, CullsByThePositionsEvenWhenTheMeshBoundsAreStale) {
    auto mesh = Box();
    Place({0, 0, 10}, Paint(Color(1)), mesh);
    // The stored bounds still describe the box around its origin, so culling by them would wrongly
    // keep it in view.
    for (auto& p : mesh->positions) p.x += 100;  // moved off screen, bounds not recalculated
    ++mesh->version;
    Collect();
    EXPECT_EQ(Instances(), 0u);
    for (auto& p : mesh->positions) p.x -= 100;
    // The version tells that the positions changed again. A result remembered from the first
    // Collect must not survive it, or the box would stay culled.
    ++mesh->version;
    Collect();
    EXPECT_EQ(Instances(), 1u);
}

TEST_F(RenderListTest, TrailsAndParticleSystemsAreOneDrawEach) {
    GameObject& mover = GameObject::Create("mover");
    mover.transform().SetPosition({0, 0, 10});
    auto& trail = mover.AddComponent<engine::TrailRenderer>();
    // Far longer than the four frames below, so no point expires, and each step of 0.5 is well
    // above the minimum distance.
    trail.time = 10;
    trail.minVertexDistance = 0.01f;
    auto& sparks = GameObject::Create("sparks").AddComponent<engine::ParticleSystem>();
    sparks.transform().SetPosition({0, 0, 10});
    sparks.material = Paint(Color(1), true);
    sparks.material->texture = std::make_shared<engine::Picture>("dot", 2, 2);
    sparks.Play();
    for (int i = 0; i < 4; ++i) {
        mover.transform().SetPosition({float(i) * 0.5f, 0, 10});
        engine.Frame(1 / 60.f);
    }
    ASSERT_GE(trail.Points().size(), 2u);
    ASSERT_FALSE(sparks.Particles().empty());
    Collect();
    ASSERT_EQ(list.effects.size(), 2u);
    EXPECT_EQ(list.effects[0].texture, nullptr);
    // Four points, for example, make three quads of two triangles each, which is 18 vertices.
    EXPECT_EQ(list.effects[0].vertexCount, 6 * (trail.Points().size() - 1));  // a quad between points
    EXPECT_EQ(list.effects[1].texture, sparks.material->texture);
    // The particles start where the trail's vertices end, and the size check below shows that
    // nothing follows them.
    EXPECT_EQ(list.effects[1].firstVertex, list.effects[0].vertexCount);
    EXPECT_EQ(list.effects[1].vertexCount, 6 * sparks.Particles().size());
    EXPECT_EQ(list.effectVertices.size(), size_t(list.effects[1].firstVertex + list.effects[1].vertexCount));
}

// Stands outside the fixture because the fixture's own camera would join the list. Camera b has
// the lowest depth and comes first; a and c tie at 1 and keep the order in which they were made.
TEST(RenderListCameras, DrawInIncreasingDepthTiesInEnablingOrder) {
    engine::Engine engine;
    auto camera = [](const char* name, int depth) -> engine::Camera* {
        auto& c = GameObject::Create(name).AddComponent<engine::Camera>();
        c.depth = depth;
        return &c;
    };
    engine::Camera* a = camera("a", 1);
    engine::Camera* b = camera("b", 0);
    engine::Camera* c = camera("c", 1);
    std::vector<engine::Camera*> order;
    RenderList::CamerasInOrder(order);
    EXPECT_EQ(order, (std::vector<engine::Camera*>{b, a, c}));
}

}  // namespace
