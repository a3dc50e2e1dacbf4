#pragma once
#include "engine/render/Color.h"
#include "engine/render/Picture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Screen rectangle in pixels, origin top left.
struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Rect2D Intersect(const Rect2D& o) const;
    bool operator==(const Rect2D&) const = default;
};

// One corner of a 2D triangle: screen pixels, texture coordinates (0,0 = top left of the
// picture) and a colour multiplied with the texture.
struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};

// What the screen UI draws in a frame, in draw order, after the 3D scene. Submit up to and
// including the LateUpdate phase; the renderer draws it in the Render phase. The first
// submission of a new frame drops the previous frame's content, so nobody has to clear it
// (headless nothing draws it). Buffers are reused: no allocation in steady state.
// Each engine has one, Engine::Get().services().Get<Batch2D>(), which the renderer reads each frame.
class Batch2D {
public:
    // A run of triangles that share a texture and a clip rectangle.
    struct Command {
        PicturePtr texture;
        std::optional<Rect2D> clip;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };

    // A 1x1 white picture, for untextured quads.
    static const PicturePtr& White();

    // Axis-aligned quad; uv0 is the top-left texture coordinate, uv1 the bottom-right.
    // A null texture draws with White().
    void Quad(const Rect2D& rect, const PicturePtr& texture, const Color& color,
              glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1});
    // Quad with four arbitrary corners (rotated or scaled UI): top-left, top-right,
    // bottom-right, bottom-left.
    void Quad(const Vertex2D corners[4], const PicturePtr& texture);
    void Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const PicturePtr& texture);

    // Everything submitted until PopClip is cut to rect (intersected with the enclosing clip).
    void PushClip(const Rect2D& rect);
    void PopClip();

    const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    const std::vector<Command>& Commands() const { return commands_; }
    bool Empty() const { return vertices_.empty(); }
    // Whether the content was submitted in the engine's current frame (else it is last frame's).
    bool SubmittedThisFrame() const;
    // Drops what was submitted; keeps the buffers' capacity.
    void Clear();

    // The plain-colour quads at the start of the batch that cover all of a `screen`-sized
    // screen (dimming panels), as one veil: blending them over a pixel p gives
    // p * transmittance + added. A renderer can mix the veil into what it draws under the UI
    // and start the UI after `vertices`, instead of blending every pixel of the screen again
    // per quad.
    struct Veil {
        glm::vec3 added{0.0f};
        float transmittance = 1.0f;
        uint32_t vertices = 0;  // how many of the first command's vertices it stands for
        glm::vec3 Apply(const glm::vec3& c) const { return c * transmittance + added; }
    };
    Veil LeadingVeil(glm::vec2 screen) const;

private:
    void BeginSubmit();
    Command& CommandFor(const PicturePtr& texture);
    std::vector<Vertex2D> vertices_;
    std::vector<Command> commands_;
    std::vector<Rect2D> clips_;
    uint64_t frame_ = ~uint64_t(0);
};

}  // namespace engine
