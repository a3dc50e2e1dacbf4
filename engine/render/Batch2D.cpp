/*
 * Collects 2D triangles for a frame as one vertex list and a list of commands, each covering a run
 * of vertices with the same texture and clip. Each submission first calls BeginSubmit, which
 * empties the batch when the frame has changed, then CommandFor, and only then adds its vertices.
 * The clip stack lives apart from this and survives a new frame.
 */
#include "engine/render/Batch2D.h"

#include "engine/core/Engine.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

Rect2D Rect2D::Intersect(const Rect2D& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not meet give a zero size, never a negative one: x 0 to 10 against 20 to
    // 25 gives x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// One shared picture, so that untextured shapes compare equal by pointer and can join in one
// command.
const PicturePtr& Batch2D::White() {
    static const PicturePtr white = [] {
        auto image = std::make_shared<Picture>("White", 1, 1);
        std::fill(image->rgba.begin(), image->rgba.end(), uint8_t(255));
        return image;
    }();
    return white;
}

void Batch2D::BeginSubmit() {
    // Without an engine the frame never appears to change, and the batch grows until Clear.
    const uint64_t frame = Engine::Exists() ? Engine::Get().time().frameCount : frame_;
    if (frame == frame_) return;
    frame_ = frame;
    vertices_.clear();
    commands_.clear();
}

bool Batch2D::SubmittedThisFrame() const {
    return Engine::Exists() && Engine::Get().time().frameCount == frame_;
}

void Batch2D::Clear() {
    vertices_.clear();
    commands_.clear();
    clips_.clear();
}

Batch2D::Command& Batch2D::CommandFor(const PicturePtr& texture) {
    const PicturePtr& tex = texture ? texture : White();
    const std::optional<Rect2D> clip = clips_.empty() ? std::nullopt : std::optional<Rect2D>(clips_.back());
    if (!commands_.empty()) {
        // Only the last command is extended; joining an earlier one would change the drawing
        // order.
        Command& last = commands_.back();
        if (last.texture == tex && last.clip == clip) return last;
    }
    // The run starts at the current end of the list, so callers must add their vertices after this
    // call.
    commands_.push_back({tex, clip, uint32_t(vertices_.size()), 0});
    return commands_.back();
}

void Batch2D::Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const PicturePtr& texture) {
    BeginSubmit();
    CommandFor(texture).vertexCount += 3;
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void Batch2D::Quad(const Vertex2D corners[4], const PicturePtr& texture) {
    BeginSubmit();
    CommandFor(texture).vertexCount += 6;
    // Two triangles share the diagonal from corner 0 to corner 2, so corners must go round the
    // outline.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
}

void Batch2D::Quad(const Rect2D& r, const PicturePtr& texture, const Color& color, glm::vec2 uv0, glm::vec2 uv1) {
    const Vertex2D corners[4] = {
        {{r.x, r.y}, uv0, color},
        {{r.x + r.width, r.y}, {uv1.x, uv0.y}, color},
        {{r.x + r.width, r.y + r.height}, uv1, color},
        {{r.x, r.y + r.height}, {uv0.x, uv1.y}, color},
    };
    Quad(corners, texture);
}

// Sums up the plain, screen-covering quads at the very start of the batch as one blend. It stops
// at the first quad that does not fit, since later ones may lie on top of other drawing.
Batch2D::Veil Batch2D::LeadingVeil(glm::vec2 screen) const {
    Veil veil;
    if (commands_.empty() || commands_[0].texture != White() || commands_[0].clip) return veil;
    const Command& first = commands_[0];
    for (uint32_t v = first.firstVertex; v + 6 <= first.firstVertex + first.vertexCount; v += 6) {
        const Vertex2D* quad = &vertices_[v];
        // Quad() writes corners 0 1 2 0 2 3: a rectangle when 0 and 2 are opposite corners
        // and 1 and 3 the other two.
        const glm::vec2 c0 = quad[0].position, c1 = quad[1].position, c2 = quad[2].position, c3 = quad[5].position;
        const glm::vec2 a(c0.x, c2.y), b(c2.x, c0.y);
        const bool rectangle = quad[3].position == c0 && quad[4].position == c2 && c0.x != c2.x && c0.y != c2.y &&
                               ((c1 == a && c3 == b) || (c1 == b && c3 == a));
        const glm::vec2 lo = glm::min(c0, c2), hi = glm::max(c0, c2);
        const bool covers = lo.x <= 0 && lo.y <= 0 && hi.x >= screen.x && hi.y >= screen.y;
        bool plain = true;
        for (int i = 1; i < 6; ++i) plain = plain && quad[i].color == quad[0].color;
        if (!rectangle || !covers || !plain) break;
        const float alpha = std::clamp(quad[0].color.a, 0.0f, 1.0f);
        // Blends this quad over the sum so far. From added 0 and transmittance 1, white at alpha
        // 0.5 gives 0.5 and 0.5; black at 0.5 on top then gives 0.25 and 0.25.
        veil.added = veil.added * (1 - alpha) + glm::clamp(glm::vec3(quad[0].color), 0.0f, 1.0f) * alpha;
        veil.transmittance *= 1 - alpha;
        veil.vertices += 6;
    }
    return veil;
}

void Batch2D::PushClip(const Rect2D& rect) {
    // Stores the intersection with the enclosing clip, so the top entry alone is the full clip and
    // an inner one can never widen it.
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void Batch2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
