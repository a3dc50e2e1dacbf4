#pragma once
#include "engine/render/Color.h"
#include "engine/render/Picture.h"

#include <glm/glm.hpp>

#include <functional>
#include <initializer_list>
#include <vector>

namespace content {

// Pixels a shape can touch; the default is the whole picture.
struct PaintBox {
    glm::vec2 lo{-1e9f}, hi{1e9f};
    static PaintBox Around(glm::vec2 centre, float radius) { return {centre - radius - 1.0f, centre + radius + 1.0f}; }
};

// Draws anti-aliased shapes into a picture. Every shape is a signed distance in pixels
// (negative inside); coverage falls off over one pixel at the edge. Coordinates have y down,
// as the picture's rows do.
class Painter {
public:
    using Distance = std::function<float(glm::vec2)>;
    using Box = PaintBox;

    explicit Painter(engine::Picture& image) : image_(image) {}

    void VerticalGradient(engine::Color top, engine::Color bottom);
    // Paints (over) or cuts away (erase) where the distance is negative.
    void Shape(const Distance& distance, engine::Color color, Box box = {});
    void Erase(const Distance& distance, Box box = {});
    // Paints a colour chosen per pixel, under the shape's coverage.
    void Shade(const Distance& distance, const std::function<engine::Color(glm::vec2)>& color, Box box = {});

    engine::Picture& image() { return image_; }
    glm::vec2 Size() const { return {float(image_.width), float(image_.height)}; }

private:
    void Blend(int x, int y, engine::Color color, float coverage);
    template <class F>
    void ForEachPixel(const Box& box, F&& f);
    engine::Picture& image_;
};

// Signed distances of common shapes.
namespace sdf {
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float width);
float RoundedRect(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width);  // a stroke with round caps
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);   // any simple polygon
// Inside the wedge between two directions, turning clockwise on screen from `from` to `to` (degrees, 0 = up).
float Wedge(glm::vec2 p, glm::vec2 centre, float fromDegrees, float toDegrees);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
}  // namespace sdf

// RGBA colour from bytes.
constexpr engine::Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace content
