#include "engine/render/Batch2D.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Rect2D Rect2D::Intersect(const Rect2D& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const Texture& Batch2D::White() {
    static const Texture white = [] {
        auto image = std::make_shared<Image>("White", 1, 1);
        std::fill(image->rgba.begin(), image->rgba.end(), uint8_t(255));
        return image;
    }();
    return white;
}

void Batch2D::BeginSubmit() {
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

Batch2D::Command& Batch2D::CommandFor(const Texture& texture) {
    const Texture& tex = texture ? texture : White();
    const std::optional<Rect2D> clip = clips_.empty() ? std::nullopt : std::optional<Rect2D>(clips_.back());
    if (!commands_.empty()) {
        Command& last = commands_.back();
        if (last.texture == tex && last.clip == clip) return last;
    }
    commands_.push_back({tex, clip, uint32_t(vertices_.size()), 0});
    return commands_.back();
}

void Batch2D::Triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Texture& texture) {
    BeginSubmit();
    CommandFor(texture).vertexCount += 3;
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void Batch2D::Quad(const Vertex2D corners[4], const Texture& texture) {
    BeginSubmit();
    CommandFor(texture).vertexCount += 6;
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
}

void Batch2D::Quad(const Rect2D& r, const Texture& texture, const Color& color, glm::vec2 uv0, glm::vec2 uv1) {
    const Vertex2D corners[4] = {
        {{r.x, r.y}, uv0, color},
        {{r.x + r.width, r.y}, {uv1.x, uv0.y}, color},
        {{r.x + r.width, r.y + r.height}, uv1, color},
        {{r.x, r.y + r.height}, {uv0.x, uv1.y}, color},
    };
    Quad(corners, texture);
}

void Batch2D::PushClip(const Rect2D& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void Batch2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
