/*
 * Draws the coloured item pictures: coin, diamond, lock, star, coin piles and the prize wheel with
 * its pointer. Painter layers build them up from back to front. CoinAt is shared by the single
 * coin, the piles and the wheel, so changing it alters them all. The wheel derives its segment
 * edges, coins and numbers from kWheelPrizeAngles, and Label writes the numbers straight into the
 * picture's pixels from the font atlas, bypassing Painter.
 */
#include "content/pictures/Generators.h"
#include "content/pictures/Painter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace content::pictures {
namespace {
using engine::Color;
using glm::vec2;
using namespace sdf;

constexpr float kDeg = std::numbers::pi_v<float> / 180;
// Entry i is the number printed at kWheelPrizeAngles[i], so both arrays have to keep the same
// order: 50 stands at 236 degrees.
constexpr int kWheelPrizeCoins[6] = {5, 10, 20, 30, 50, 100};

engine::PicturePtr New(const std::string& name, int w, int h) { return std::make_shared<engine::Picture>(name, w, h); }

void CoinAt(Painter& p, vec2 c, float r) {
    const Painter::Box box = Painter::Box::Around(c, r);
    // The face is lifted by 0.06r so that the dark rim looks thicker below: at r 62 about 12.4
    // pixels of it show at the bottom and 5 at the top.
    const vec2 face = c - vec2(0, r * 0.06f);
    p.Shape([=](vec2 q) { return Circle(q, c, r); }, Rgb(206, 128, 18), box);
    p.Shape([=](vec2 q) { return Circle(q, face, r * 0.86f); }, Rgb(255, 204, 46), box);
    p.Shape([=](vec2 q) { return Ring(q, face, r * 0.62f, r * 0.09f); }, Rgb(236, 164, 30), box);
    p.Shape([=](vec2 q) { return RoundedRect(q, face, {r * 0.12f, r * 0.36f}, r * 0.1f); }, Rgb(236, 164, 30), box);
    p.Shape([=](vec2 q) { return Circle(q, c + vec2(-r * 0.38f, -r * 0.42f), r * 0.13f); }, Color(1, 1, 1, 0.7f), box);
}

float StarShape(vec2 p, vec2 c, float outer, float inner) {
    std::vector<vec2> points;
    for (int k = 0; k < 10; ++k) {
        const float a = float(k) * 36 * kDeg, r = k % 2 ? inner : outer;
        points.push_back(c + r * vec2(std::sin(a), -std::cos(a)));
    }
    return Polygon(p, points);
}

// Bilinear coverage of the font atlas at a pixel position.
float AtlasAlpha(const engine::Picture& atlas, vec2 at) {
    // Pixel centres lie at half coordinates: x 10.75 becomes 10.25, mixing 75% of pixel 10 with
    // 25% of pixel 11. Floor, unlike a plain cast, also rounds negative positions down, and pixels
    // outside the atlas count as 0.
    const vec2 f = at - 0.5f;
    const int x0 = int(std::floor(f.x)), y0 = int(std::floor(f.y));
    const float fx = f.x - float(x0), fy = f.y - float(y0);
    const auto a = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= atlas.width || y >= atlas.height) return 0.0f;
        return atlas.Pixel(x, y)[3] / 255.0f;
    };
    return glm::mix(glm::mix(a(x0, y0), a(x0 + 1, y0), fx), glm::mix(a(x0, y0 + 1), a(x0 + 1, y0 + 1), fx), fy);
}

// Writes a short label centred on `centre`, its top turned `turn` degrees clockwise from up.
void Label(engine::Picture& image, const std::string& text, vec2 centre, float turn, int px, Color color) {
    const auto font = engine::ui::Font::Default(true);
    if (!font) return;
    struct Placed { engine::ui::Font::Glyph glyph; float pen; };
    std::vector<Placed> glyphs;
    float width = 0;
    // NextCodePoint advances i, so the loop has no step of its own.
    for (size_t i = 0; i < text.size();) {
        const auto g = font->GetGlyph(engine::ui::NextCodePoint(text, i), px);
        glyphs.push_back({g, width});
        width += g.advance;
    }
    const auto metrics = font->GetMetrics(px);
    const vec2 origin(-width / 2, (metrics.ascent + metrics.descent) / 2);  // baseline start, label centred
    const float c = std::cos(turn * kDeg), s = std::sin(turn * kDeg);
    const engine::Picture& atlas = *font->Atlas();
    // Half the diagonal of a square is about 0.707 of its side, so 0.75 covers the label at any
    // turn as long as its height does not exceed the larger of width and px.
    const float reach = std::max(width, float(px)) * 0.75f;
    for (int y = int(centre.y - reach); y <= int(centre.y + reach); ++y)
        for (int x = int(centre.x - reach); x <= int(centre.x + reach); ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const vec2 d = vec2(x + 0.5f, y + 0.5f) - centre;
            // At a turn of 90 degrees a pixel 10 to the right of the centre maps to 10 above it in
            // the label.
            const vec2 local = vec2(d.x * c + d.y * s, -d.x * s + d.y * c) - origin;  // undo the turn
            float alpha = 0;
            for (const Placed& g : glyphs) {
                const vec2 box = local - vec2(g.pen, 0) - g.glyph.offset;
                if (box.x < -1 || box.y < -1 || box.x > g.glyph.size.x + 1 || box.y > g.glyph.size.y + 1) continue;
                alpha = std::max(alpha, AtlasAlpha(atlas, g.glyph.uv0 * float(atlas.width) + box));
            }
            if (alpha <= 0) continue;
            uint8_t* out = image.Pixel(x, y);
            for (int k = 0; k < 3; ++k) out[k] = uint8_t(std::lround(glm::mix(out[k] / 255.0f, color[k], alpha) * 255));
            // Coverage can raise the picture's alpha but not lower it, so text over an opaque area
            // leaves it opaque.
            out[3] = std::max(out[3], uint8_t(std::lround(alpha * 255)));
        }
}

}  // namespace

engine::PicturePtr CoinPicture(const std::string& name) {
    auto t = New(name, 128, 128);
    Painter p(*t);
    CoinAt(p, {64, 64}, 62);
    return t;
}

engine::PicturePtr DiamondPicture(const std::string& name) {
    auto t = New(name, 128, 128);
    Painter p(*t);
    p.Shape([](vec2 q) { return Polygon(q, {{64, 116}, {120, 46}, {98, 16}, {30, 16}, {8, 46}}) - 2; }, Rgb(40, 160, 230));
    p.Shape([](vec2 q) { return Polygon(q, {{64, 108}, {96, 46}, {32, 46}}); }, Rgb(90, 210, 255));
    p.Shape([](vec2 q) { return Polygon(q, {{40, 22}, {88, 22}, {96, 42}, {32, 42}}); }, Rgb(170, 235, 255));
    return t;
}

engine::PicturePtr LockPicture(const std::string& name) {
    auto t = New(name, 128, 128);
    Painter p(*t);
    // q.y - 60 is negative above y = 60, so only the upper part of the ring is kept; the body,
    // starting at y 54, hides the cut ends.
    p.Shape([](vec2 q) { return Intersect(Ring(q, {64, 52}, 26, 12), q.y - 60); }, Rgb(170, 178, 190));
    p.Shape([](vec2 q) { return RoundedRect(q, {64, 86}, {40, 32}, 10); }, Rgb(250, 190, 40));
    p.Shape([](vec2 q) { return RoundedRect(q, {64, 70}, {34, 6}, 4); }, Color(1, 1, 1, 0.3f));
    p.Erase([](vec2 q) { return Union(Circle(q, {64, 84}, 9), RoundedRect(q, {64, 96}, {4, 12}, 3)); });
    return t;
}

engine::PicturePtr StarPicture(const std::string& name) {
    auto t = New(name, 128, 128);
    Painter p(*t);
    p.Shape([](vec2 q) { return StarShape(q, {64, 68}, 62, 27) - 2; }, Rgb(230, 150, 20));
    p.Shape([](vec2 q) { return StarShape(q, {64, 66}, 54, 23); }, Rgb(255, 214, 60));
    return t;
}

engine::PicturePtr PrizePicture(const std::string& name) {
    // "prize_4" gives 4 and "prize_9" is held at 6. Without an underscore find returns npos, and
    // npos + 1 wraps to 0, so parsing starts at the beginning; text that is no number gives 0,
    // raised to 1.
    const int count = std::clamp(std::atoi(name.c_str() + name.find('_') + 1), 1, 6);
    auto t = New(name, 192, 192);
    Painter p(*t);
    // A pile that grows from the bottom row up.
    static constexpr vec2 kSpots[6] = {{96, 130}, {56, 140}, {136, 140}, {76, 96}, {116, 96}, {96, 58}};
    // Row count - 1 lists the spots in drawing order, so later coins overlap earlier ones; only
    // its first count entries are read.
    static constexpr int kOrder[6][6] = {{0}, {1, 2}, {1, 2, 0}, {1, 2, 0, 3}, {1, 2, 0, 3, 4}, {1, 2, 0, 3, 4, 5}};
    for (int i = 0; i < count; ++i) CoinAt(p, kSpots[kOrder[count - 1][i]], 40);
    return t;
}

engine::PicturePtr WheelPicture(const std::string& name) {
    constexpr int kSize = 512;
    const vec2 c(kSize / 2.0f);
    auto t = New(name, kSize, kSize);
    Painter p(*t);
    static constexpr Color kColors[6] = {Rgb(255, 196, 60), Rgb(86, 180, 240), Rgb(250, 110, 100),
                                         Rgb(120, 210, 110), Rgb(190, 130, 230), Rgb(255, 150, 60)};
    // Segment i spans half-way to its neighbours' prize angles on each side.
    float bounds[7];
    for (int i = 0; i < 6; ++i) {
        const float next = i < 5 ? kWheelPrizeAngles[i + 1] : kWheelPrizeAngles[0] + 360;
        bounds[i + 1] = (kWheelPrizeAngles[i] + next) / 2;
    }
    // Prizes at 0 and 70 meet at 35, and those at 290 and 360 at 325. The first segment then
    // starts at 325 - 360 = -35, since it straddles the top.
    bounds[0] = bounds[6] - 360;
    p.Shape([&](vec2 q) { return Circle(q, c, 254); }, Rgb(120, 70, 40));
    // One pass colours every segment; the white spokes drawn next hide the seams.
    p.Shade([&](vec2 q) { return Circle(q, c, 232); },
            [&](vec2 q) {
                float angle = std::atan2(q.x - c.x, c.y - q.y) / kDeg;  // clockwise from up
                // atan2 gives -180 to 180, so angles before the first segment are moved up a full
                // turn: -90 becomes 270 and falls in segment 5, from 263 to 325.
                if (angle < bounds[0]) angle += 360;
                int i = 0;
                while (i < 5 && angle >= bounds[i + 1]) ++i;
                return kColors[i];
            });
    for (int i = 0; i < 6; ++i) {
        const float a = bounds[i + 1] * kDeg;
        const vec2 rim = c + 232.0f * vec2(std::sin(a), -std::cos(a));
        p.Shape([&](vec2 q) { return Segment(q, c, rim, 6); }, Color(1.0f), {glm::min(c, rim) - 4.0f, glm::max(c, rim) + 4.0f});
    }
    for (int k = 0; k < 24; ++k) {  // bulbs round the rim
        const float a = float(k) * 15 * kDeg;
        const vec2 bulb = c + 243.0f * vec2(std::sin(a), -std::cos(a));
        p.Shape([&](vec2 q) { return Circle(q, bulb, 5); }, Rgb(255, 240, 180), Painter::Box::Around(bulb, 5));
    }
    for (int i = 0; i < 6; ++i) {
        const float a = kWheelPrizeAngles[i] * kDeg;
        CoinAt(p, c + 110.0f * vec2(std::sin(a), -std::cos(a)), 22);
        // The label is turned by the prize's own angle, so the number stands upright once the
        // wheel has brought that prize to the top.
        Label(*t, std::to_string(kWheelPrizeCoins[i]), c + 176.0f * vec2(std::sin(a), -std::cos(a)), kWheelPrizeAngles[i], 44,
              Color(1.0f));
    }
    // The hub goes on after the spokes, to cover the point where they meet.
    p.Shape([&](vec2 q) { return Circle(q, c, 44); }, Rgb(255, 255, 255), Painter::Box::Around(c, 44));
    p.Shape([&](vec2 q) { return Circle(q, c, 34); }, Rgb(250, 110, 100), Painter::Box::Around(c, 34));
    return t;
}

engine::PicturePtr WheelPointerPicture(const std::string& name) {
    auto t = New(name, 96, 128);
    Painter p(*t);
    // Head and point are joined into one shape, so no seam shows between them; the tip is at the
    // bottom, near y 124.
    p.Shape([](vec2 q) { return Union(Circle(q, {48, 40}, 36), Polygon(q, {{16, 52}, {80, 52}, {48, 124}}) - 2); }, Rgb(220, 60, 50));
    p.Shape([](vec2 q) { return Circle(q, {48, 40}, 14); }, Color(1.0f));
    return t;
}

}  // namespace content::pictures
