#pragma once
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <string_view>

namespace content {

// Box whose pivot is the centre of its top face (pillars, squares): y runs from -size.y to 0.
engine::MeshPtr TopPivotBox(const glm::vec3& size);

// Plank whose pivot is the centre of one end: it reaches `length` along +z (or +x), so
// scaling that axis grows it away from where it stands.
enum class PlankAxis { Z, X };
engine::MeshPtr Plank(float width, float thickness, float length, PlankAxis axis = PlankAxis::Z);

// Upright coin facing +z, standing on its pivot: y runs from 0 to 2 * radius.
engine::MeshPtr Coin(float radius = 0.5f, float thickness = 0.12f, int segments = 20);

// Low-poly cars for the skins, pivot on the ground under the middle, nose towards +z. Each has
// four submeshes tinted by the renderer's materials in turn: body, cabin and glass, wheels,
// trim (lights, spoiler, extras); the vertex colours shade the details.
enum class CarShape { Sedan, Hatchback, Pickup, Van, Sports, Jeep, Bus, Racer, Taxi, Beetle };
constexpr int kCarShapeCount = 10;
constexpr int kCarSubMeshes = 4;
engine::MeshPtr Car(CarShape shape);
std::string_view CarShapeName(CarShape shape);

}  // namespace content
