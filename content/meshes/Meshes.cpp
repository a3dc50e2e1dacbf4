/*
 * Builds the game's simple shapes as meshes by placing boxes and cylinders with MeshBuilder. Each
 * function offsets its parts so that the pivot falls where the object stands or grows from, rather
 * than at its centre. Car reads one row of a proportions table and opens four submeshes in a fixed
 * order whatever the shape, since the renderer's materials are matched to them by position.
 */
#include "content/meshes/Meshes.h"

#include "content/meshes/MeshBuilder.h"

#include <string>

namespace content {

engine::MeshPtr TopPivotBox(const glm::vec3& size) {
    MeshBuilder b;
    b.Box({0, -size.y * 0.5f, 0}, size);
    return b.Build("TopPivotBox");
}

engine::MeshPtr Plank(float width, float thickness, float length, PlankAxis axis) {
    MeshBuilder b;
    if (axis == PlankAxis::Z)
        b.Box({0, 0, length * 0.5f}, {width, thickness, length});
    else
        b.Box({length * 0.5f, 0, 0}, {length, thickness, width});
    return b.Build("Plank");
}

engine::MeshPtr Coin(float radius, float thickness, int segments) {
    MeshBuilder b;
    // Centring at a height of radius puts the lowest point at y = 0. With the default thickness of
    // 0.12 the inner disc is 0.156 thick and stands 0.018 proud of each face.
    b.Cylinder({0, radius, 0}, radius, thickness, 2, segments);
    // A raised rim-less face on each side reads as a stamped coin at small sizes.
    b.Cylinder({0, radius, 0}, radius * 0.7f, thickness * 1.3f, 2, segments, glm::vec4(0.85f, 0.85f, 0.85f, 1));
    return b.Build("Coin");
}

namespace {

// The proportions of one car shape; lengths in world units.
struct CarSpec {
    const char* name;
    glm::vec3 body;        // width, height, length of the lower body
    float clearance;       // ground to the underside of the body
    glm::vec3 cabin;       // width, height, length of the cabin on top
    float cabinOffset;     // cabin centre along z from the body centre (+: forwards)
    float wheelRadius;
    float wheelWidth;
    float wheelBase;       // distance between front and rear axles
    bool spoiler = false;
    bool roofSign = false;
    bool spareWheel = false;
    bool bed = false;      // an open load bed behind the cabin
};

// Rows follow the order of CarShape, because the enumerator's value is the index. The four
// trailing flags default to false, so a row lists them only as far as the last one it sets: Jeep
// writes false, false, true to reach spareWheel.
constexpr CarSpec kSpecs[kCarShapeCount] = {
    {"Sedan", {1.0f, 0.40f, 2.2f}, 0.18f, {0.86f, 0.38f, 1.10f}, -0.10f, 0.22f, 0.16f, 1.40f},
    {"Hatchback", {0.96f, 0.42f, 1.8f}, 0.18f, {0.86f, 0.40f, 1.05f}, -0.30f, 0.22f, 0.16f, 1.20f},
    {"Pickup", {1.04f, 0.46f, 2.4f}, 0.26f, {0.90f, 0.42f, 0.80f}, 0.35f, 0.26f, 0.18f, 1.60f, false, false, false, true},
    {"Van", {1.04f, 0.50f, 2.2f}, 0.20f, {0.98f, 0.60f, 1.70f}, -0.20f, 0.22f, 0.16f, 1.50f},
    {"Sports", {1.06f, 0.30f, 2.3f}, 0.12f, {0.80f, 0.26f, 0.90f}, -0.15f, 0.22f, 0.20f, 1.50f, true},
    {"Jeep", {1.04f, 0.50f, 1.9f}, 0.34f, {0.96f, 0.46f, 1.00f}, -0.25f, 0.30f, 0.22f, 1.25f, false, false, true},
    {"Bus", {1.08f, 0.60f, 3.2f}, 0.22f, {1.02f, 0.55f, 2.90f}, 0.00f, 0.24f, 0.18f, 2.20f},
    {"Racer", {0.70f, 0.24f, 2.4f}, 0.10f, {0.40f, 0.20f, 0.50f}, -0.20f, 0.26f, 0.26f, 1.60f, true},
    {"Taxi", {1.0f, 0.40f, 2.2f}, 0.18f, {0.86f, 0.38f, 1.10f}, -0.10f, 0.22f, 0.16f, 1.40f, false, true},
    {"Beetle", {0.92f, 0.36f, 1.7f}, 0.20f, {0.80f, 0.42f, 0.90f}, -0.10f, 0.24f, 0.14f, 1.15f},
};

const glm::vec4 kWhite(1), kDark(0.25f, 0.25f, 0.28f, 1), kHeadlight(1, 0.95f, 0.6f, 1), kTailLight(0.9f, 0.1f, 0.1f, 1);

}  // namespace

// The view points at a string literal in the table, so it stays valid for the whole run. The shape
// indexes the table directly and must be a real enumerator.
std::string_view CarShapeName(CarShape shape) { return kSpecs[int(shape)].name; }

engine::MeshPtr Car(CarShape shape) {
    const CarSpec& s = kSpecs[int(shape)];
    const float bodyBottom = s.clearance, bodyTop = s.clearance + s.body.y;
    const float halfLength = s.body.z * 0.5f;
    MeshBuilder b;

    b.BeginSubMesh();  // body
    if (s.bed) {
        // Front part under the cabin is full height; the bed behind it has low side walls.
        const float bedLength = halfLength - s.cabinOffset + s.cabin.z * 0.5f;
        b.Box({0, (bodyBottom + bodyTop) * 0.5f, halfLength - (s.body.z - bedLength) * 0.5f},
              {s.body.x, s.body.y, s.body.z - bedLength});
        // The bed floor is at 40% of the body height: for the pickup 0.26 + 0.46 * 0.4 = 0.444,
        // leaving walls 0.276 tall up to the body top at 0.72.
        const float floorTop = bodyBottom + s.body.y * 0.4f, bedCentre = -halfLength + bedLength * 0.5f;
        b.Box({0, (bodyBottom + floorTop) * 0.5f, bedCentre}, {s.body.x, floorTop - bodyBottom, bedLength});
        for (float side : {-1.0f, 1.0f})
            b.Box({side * (s.body.x * 0.5f - 0.04f), (floorTop + bodyTop) * 0.5f, bedCentre}, {0.08f, bodyTop - floorTop, bedLength});
    } else {
        b.Box({0, (bodyBottom + bodyTop) * 0.5f, 0}, s.body);
    }

    b.BeginSubMesh();  // cabin and glass
    b.Box({0, bodyTop + s.cabin.y * 0.5f, s.cabinOffset}, s.cabin);

    b.BeginSubMesh();  // wheels
    // The axle height equals the radius, so the wheels touch y = 0. Moving the centre in by 0.3 of
    // the width leaves 0.2 of it outside the body, 0.032 for the sedan.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            b.Cylinder({x * (s.body.x * 0.5f - s.wheelWidth * 0.3f), s.wheelRadius, z * s.wheelBase * 0.5f}, s.wheelRadius,
                       s.wheelWidth, 0, 10, kDark);

    b.BeginSubMesh();  // trim
    const float lightY = bodyBottom + s.body.y * 0.65f;
    // The lights are 0.04 deep and centred 0.02 past the body ends, so they sit on the surface
    // instead of being buried in it.
    for (float x : {-1.0f, 1.0f}) {
        b.Box({x * s.body.x * 0.32f, lightY, halfLength + 0.02f}, {0.18f, 0.08f, 0.04f}, kHeadlight);
        b.Box({x * s.body.x * 0.32f, lightY, -halfLength - 0.02f}, {0.18f, 0.08f, 0.04f}, kTailLight);
    }
    if (s.spoiler) {
        const float wingY = bodyTop + 0.22f;
        b.Box({0, wingY, -halfLength + 0.12f}, {s.body.x * 0.95f, 0.05f, 0.24f}, kWhite);
        for (float x : {-1.0f, 1.0f})
            b.Box({x * s.body.x * 0.3f, (bodyTop + wingY) * 0.5f, -halfLength + 0.12f}, {0.05f, wingY - bodyTop, 0.08f}, kDark);
    }
    if (s.roofSign)
        b.Box({0, bodyTop + s.cabin.y + 0.07f, s.cabinOffset}, {0.36f, 0.14f, 0.18f}, kHeadlight);
    // Half the wheel's width behind the tail makes it rest against the back of the body; axis 2
    // turns its flat face rearwards.
    if (s.spareWheel)
        b.Cylinder({0, (bodyBottom + bodyTop) * 0.5f + 0.05f, -halfLength - s.wheelWidth * 0.5f}, s.wheelRadius * 0.9f,
                   s.wheelWidth, 2, 10, kDark);

    return b.Build(std::string("Car") + s.name);
}

}  // namespace content
