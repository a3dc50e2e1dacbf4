/*
 * Rasterises shapes given as signed distances into a picture of four bytes per pixel. Shape wraps
 * its fixed colour and hands over to Shade; Shade and Erase visit pixels through ForEachPixel,
 * sample the distance at the pixel centre and turn it into coverage. Calls work on what earlier
 * ones left in the picture, so their order decides what lies on top.
 */
#include "content/pictures/Painter.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

void Painter::VerticalGradient(engine::Color top, engine::Color bottom) {
    for (int y = 0; y < image_.height; ++y) {
        // A picture one row high would divide 0 by 0, so it takes the top colour. With 256 rows,
        // row 255 gives exactly t = 1.
        const float t = image_.height > 1 ? float(y) / float(image_.height - 1) : 0;
        const engine::Color c = glm::mix(top, bottom, t);
        for (int x = 0; x < image_.width; ++x) {
            uint8_t* px = image_.Pixel(x, y);
            for (int k = 0; k < 4; ++k) px[k] = uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
    }
}

template <class F>
void Painter::ForEachPixel(const Box& box, F&& f) {
    // Rounding outwards keeps partly covered pixels, and clipping to the picture keeps Pixel() in
    // range; a box wholly outside gives empty loops.
    const int x0 = std::max(0, int(std::floor(box.lo.x))), y0 = std::max(0, int(std::floor(box.lo.y)));
    const int x1 = std::min(image_.width, int(std::ceil(box.hi.x))), y1 = std::min(image_.height, int(std::ceil(box.hi.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(x, y, glm::vec2(x + 0.5f, y + 0.5f));
}

void Painter::Shape(const Distance& distance, engine::Color color, Box box) {
    Shade(distance, [&](glm::vec2) { return color; }, box);
}

void Painter::Shade(const Distance& distance, const std::function<engine::Color(glm::vec2)>& color, Box box) {
    ForEachPixel(box, [&](int x, int y, glm::vec2 p) {
        // A distance of -0.5 or less covers fully, 0 covers half, 0.5 or more nothing; -0.2 gives
        // 0.7.
        const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
        if (coverage > 0) Blend(x, y, color(p), coverage);
    });
}

void Painter::Erase(const Distance& distance, Box box) {
    ForEachPixel(box, [&](int x, int y, glm::vec2 p) {
        const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
        uint8_t* px = image_.Pixel(x, y);
        // Only alpha shrinks; Blend weights the old colour bytes by it, so a fully erased pixel
        // adds none of its former colour.
        px[3] = uint8_t(std::lround(px[3] * (1 - coverage)));
    });
}

// Source-over with colour not premultiplied by alpha, hence the division by outA. Half-transparent
// white over opaque black gives outA = 1, value 0.5 and byte 128.
void Painter::Blend(int x, int y, engine::Color c, float coverage) {
    uint8_t* px = image_.Pixel(x, y);
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    const float dstA = px[3] / 255.0f;
    const float outA = a + dstA * (1 - a);
    if (outA <= 0) return;
    for (int k = 0; k < 3; ++k) {
        const float value = (c[k] * a + px[k] / 255.0f * dstA * (1 - a)) / outA;
        px[k] = uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    }
    px[3] = uint8_t(std::lround(outA * 255));
}

namespace sdf {

float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float Ring(glm::vec2 p, glm::vec2 c, float r, float width) { return std::abs(glm::length(p - c) - r) - width / 2; }

float RoundedRect(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    r = std::min({r, half.x, half.y});
    // Symmetry folds p into one corner. With half = (10, 10) and r = 4, an offset of (10, 0) gives
    // q = (4, -6) and distance 0; the centre gives -10.
    const glm::vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 ab = b - a;
    // The clamp makes the round caps; the 1e-6 floor lets a segment of zero length act as a dot.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - width / 2;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = 1e9f;
    bool inside = false;
    // Keeps the smallest squared distance to an edge and takes the root once at the end. With no
    // points the loop is skipped and the result counts as outside.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Flips for each edge crossed by a ray towards +x. The first test also rules out
        // horizontal edges, so the division never meets zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

float Wedge(glm::vec2 p, glm::vec2 c, float from, float to) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180;
    const glm::vec2 d = p - c;
    // Clockwise on screen from up, in degrees [0, 360).
    float angle = std::atan2(d.x, -d.y) / kDeg;
    if (angle < 0) angle += 360;
    float span = to - from;
    // One added turn is enough for angles within 0 to 360. From 300 to 60 gives span 120, and
    // straight up gives rel 60, the middle of the wedge.
    if (span < 0) span += 360;
    float rel = angle - from;
    if (rel < 0) rel += 360;
    const float r = glm::length(d);
    // Distance to the nearer side, measured along the arc at this radius.
    const float inside = std::min(rel, span - rel);
    const float outside = std::min(rel - span, 360 - rel);
    return rel <= span ? -inside * kDeg * r : outside * kDeg * r;
}

}  // namespace sdf
}  // namespace content
