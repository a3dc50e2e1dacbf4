/*
 * Checks generated meshes through their geometry rather than stored vertex lists. Each test builds
 * a mesh, passes it to ExpectWellFormed for array sizes, index range and winding, then compares
 * its bounds with the pivot and proportions that placing code relies on. The car test also walks
 * the sub-meshes and collects a size signature per shape to show the shapes differ.
 */
#include "content/meshes/Meshes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::MeshPtr;

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

// Every triangle must face the way its vertex normals say (clockwise seen from outside), or
// the renderer culls it; and the arrays must line up.
void ExpectWellFormed(const engine::Mesh& m) {
    // These asserts come first because the triangle loop reads positions and normals by index
    // without checking. A failed ASSERT returns from this helper only, so the calling test carries
    // on with its own checks.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        // The length of the cross product is twice the triangle's area, so a collapsed triangle
        // has no direction to compare and is passed over.
        if (glm::length(face) < 1e-9f) continue;
        EXPECT_GT(glm::dot(face, m.normals[m.indices[t]]), 0) << m.name << " triangle " << t / 3;
    }
}

TEST(Meshes, PivotsAndBoundsOfTheBasicShapes) {
    struct Case { const char* what; MeshPtr mesh; glm::vec3 min, max; };
    const Case cases[] = {
        {"pillar box: pivot on the top face", content::TopPivotBox({3, 10, 2}), {-1.5f, -10, -1}, {1.5f, 0, 1}},
        {"plank along z: pivot at one end", content::Plank(1, 0.2f, 4), {-0.5f, -0.1f, 0}, {0.5f, 0.1f, 4}},
        {"plank along x", content::Plank(1, 0.2f, 4, content::PlankAxis::X), {0, -0.1f, -0.5f}, {4, 0.1f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectWellFormed(*c.mesh);
        ExpectNear(c.mesh->bounds.Min(), c.min);
        ExpectNear(c.mesh->bounds.Max(), c.max);
    }
}

TEST(Meshes, CoinStandsOnItsPivotFacingForward) {
    const MeshPtr coin = content::Coin(0.5f, 0.1f, 16);
    ExpectWellFormed(*coin);
    EXPECT_NEAR(coin->bounds.Min().y, 0, 1e-5);
    EXPECT_NEAR(coin->bounds.Max().y, 1, 1e-5);
    EXPECT_NEAR(coin->bounds.center.x, 0, 1e-5);
    EXPECT_LT(coin->bounds.Size().z, 0.2f);  // thin along its facing axis
}

TEST(Meshes, CarsStandOnTheGroundWithFourTintableParts) {
    std::set<std::pair<size_t, float>> shapes;
    for (int i = 0; i < content::kCarShapeCount; ++i) {
        const auto shape = content::CarShape(i);
        const MeshPtr car = content::Car(shape);
        SCOPED_TRACE(std::string(content::CarShapeName(shape)));
        ExpectWellFormed(*car);
        EXPECT_NEAR(car->bounds.Min().y, 0, 1e-5);                 // wheels touch the ground
        EXPECT_NEAR(car->bounds.center.x, 0, 1e-4);                // symmetric about the pivot
        EXPECT_GT(car->bounds.Size().z, car->bounds.Size().x);     // longer than wide, nose along z
        ASSERT_EQ(car->SubMeshCount(), size_t(content::kCarSubMeshes));
        uint32_t covered = 0;
        for (size_t s = 0; s < car->SubMeshCount(); ++s) {
            // Each sub-mesh must start where the previous one ended. Together with the final sum
            // this proves that no index is left out or drawn twice.
            EXPECT_EQ(car->GetSubMesh(s).firstIndex, covered);
            EXPECT_GT(car->GetSubMesh(s).indexCount, 0u);
            covered += car->GetSubMesh(s).indexCount;
        }
        EXPECT_EQ(covered, car->indices.size());
        // Length and height are folded into one number, so a car 4 long and 1.5 high gives 401.5.
        // Shapes with equal vertex counts still count as two when that number differs.
        shapes.insert({car->positions.size(), car->bounds.Size().z * 100 + car->bounds.Size().y});
    }
    EXPECT_GE(shapes.size(), 8u);  // distinct shapes, not recolours
}

}  // namespace
