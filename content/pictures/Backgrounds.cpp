/*
 * Paints a 270 by 480 backdrop picked by the first character of its name: a vertical gradient with
 * scenery scattered over it. One Scatter, seeded from that character, is passed by reference
 * through the helpers, so an added or removed draw shifts the scenery that follows. Shapes are
 * given as distance functions, negative inside, with a box that bounds them; y grows downwards.
 * Later shapes cover earlier ones, so the far hills are drawn first.
 */
#include "content/pictures/Generators.h"
#include "content/pictures/Painter.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace content::pictures {
namespace {
using engine::Color;
using glm::vec2;
using namespace sdf;

constexpr int kWidth = 270, kHeight = 480;

// A fixed little sequence for scattering scenery, the same on every run.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    float Next(float lo, float hi) {
        // A linear congruential step; unsigned arithmetic wraps modulo 2^32. Dropping the low 8
        // bits, the least random ones of such a generator, leaves 24, which a float holds exactly,
        // so the fraction runs from 0 to just below 1.
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state_ >> 8) / float(1u << 24);
    }

private:
    uint32_t state_;
};

void Clouds(Painter& p, Scatter& s, int count, Color color) {
    for (int i = 0; i < count; ++i) {
        const vec2 c(s.Next(0, kWidth), s.Next(30, 200));
        const float r = s.Next(14, 24);
        // Joining the three puffs into one distance paints their overlaps once, which matters for
        // a translucent colour. The right puff reaches r + 0.8r = 1.8r, within the 2.2r box.
        p.Shape([=](vec2 q) { return Union(Circle(q, c, r), Union(Circle(q, c + vec2(r, 4), r * 0.8f), Circle(q, c - vec2(r, -4), r * 0.7f))); },
                color, Painter::Box::Around(c, r * 2.2f));
    }
}

// Rounded hills rising from the bottom edge.
void Hills(Painter& p, Scatter& s, float top, Color color, int count) {
    for (int i = 0; i < count; ++i) {
        const float r = s.Next(110, 190);
        // The crest lies at top + r * (-0.1 to 0.1): for top 330 and r 150, between 315 and 345.
        const vec2 c(s.Next(-40, kWidth + 40), top + r * s.Next(0.9f, 1.1f));
        p.Shape([=](vec2 q) { return Circle(q, c, r); }, color, Painter::Box::Around(c, r));
    }
}

void Squares(Painter& p, Scatter& s, Color color) {
    for (int i = 0; i < 26; ++i) {
        const vec2 c(s.Next(0, kWidth), s.Next(0, kHeight));
        const float h = s.Next(8, 30), turn = s.Next(0, 1.5f);
        const float cs = std::cos(turn), sn = std::sin(turn);
        p.Shape([=](vec2 q) {
            // Turning the point about c the opposite way has the effect of turning the square. Its
            // corners reach at most h * 1.414, which the 1.5 box covers.
            const vec2 d = q - c;
            return RoundedRect(vec2(d.x * cs + d.y * sn, -d.x * sn + d.y * cs) + c, c, {h, h}, h * 0.2f);
        }, color, Painter::Box::Around(c, h * 1.5f));
    }
}

}  // namespace

engine::PicturePtr BackgroundPicture(const std::string& name) {
    auto t = std::make_shared<engine::Picture>(name, kWidth, kHeight);
    Painter p(*t);
    // Seeding by the character gives each theme its own layout; '1' is 49, so its seed is 388031.
    // An empty name reads the terminating zero and ends in the default case.
    Scatter s(uint32_t(name[0]) * 7919u);
    switch (name[0]) {
        case '1':  // grass
            p.VerticalGradient(Rgb(92, 164, 240), Rgb(196, 232, 255));
            Clouds(p, s, 5, Color(1, 1, 1, 0.85f));
            Hills(p, s, 330, Rgb(120, 200, 90), 3);
            Hills(p, s, 380, Rgb(80, 170, 70), 3);
            for (int i = 0; i < 60; ++i) {
                const vec2 a(s.Next(0, kWidth), s.Next(420, kHeight));
                const vec2 b = a + vec2(s.Next(-4, 4), -s.Next(8, 16));
                p.Shape([=](vec2 q) { return Segment(q, a, b, 2); }, Rgb(60, 140, 50), {glm::min(a, b) - 3.0f, glm::max(a, b) + 3.0f});
            }
            break;
        case '2':  // rock
            p.VerticalGradient(Rgb(160, 150, 140), Rgb(96, 86, 80));
            for (int i = 0; i < 14; ++i) {
                const vec2 c(s.Next(0, kWidth), s.Next(240, kHeight));
                const float r = s.Next(20, 60);
                const Color shade = glm::mix(Rgb(110, 100, 96), Rgb(150, 140, 132), s.Next(0, 1));
                // Subtracting 3 from the distance grows the stone by 3 pixels and rounds its
                // corners; the box allows r + 4.
                p.Shape([=](vec2 q) { return Polygon(q, {c + vec2(-r, r * 0.4f), c + vec2(-r * 0.6f, -r * 0.5f), c + vec2(r * 0.2f, -r * 0.8f),
                                                          c + vec2(r, -r * 0.1f), c + vec2(r * 0.8f, r * 0.5f)}) - 3; },
                        shade, Painter::Box::Around(c, r + 4));
            }
            break;
        case '3':  // sand
            p.VerticalGradient(Rgb(255, 214, 150), Rgb(246, 176, 96));
            p.Shape([](vec2 q) { return Circle(q, {200, 110}, 40); }, Rgb(255, 240, 190), Painter::Box::Around({200, 110}, 40));
            Hills(p, s, 320, Rgb(236, 190, 120), 3);
            Hills(p, s, 390, Rgb(222, 160, 90), 3);
            break;
        case '4':  // ice
            p.VerticalGradient(Rgb(214, 242, 255), Rgb(140, 196, 236));
            for (int i = 0; i < 6; ++i) {
                const float x = s.Next(0, kWidth), w = s.Next(30, 70), h = s.Next(60, 150);
                const float base = s.Next(400, 470);
                // A peak with two tops: x 100, w 50, h 100 and base 450 give (50, 450), (85, 350),
                // (110, 370) and (150, 450).
                p.Shape([=](vec2 q) { return Polygon(q, {{x - w, base}, {x - w * 0.3f, base - h}, {x + w * 0.2f, base - h * 0.8f}, {x + w, base}}); },
                        glm::mix(Rgb(255, 255, 255), Rgb(190, 225, 250), s.Next(0, 1)), {{x - w - 2, base - h - 2}, {x + w + 2, base + 2}});
            }
            for (int i = 0; i < 40; ++i) {
                const vec2 c(s.Next(0, kWidth), s.Next(0, 360));
                const float r = s.Next(1.5f, 3.5f);
                p.Shape([=](vec2 q) { return Circle(q, c, r); }, Color(1, 1, 1, 0.9f), Painter::Box::Around(c, r));
            }
            break;
        case '5':  // cyan squares
            p.VerticalGradient(Rgb(70, 214, 230), Rgb(20, 140, 186));
            Squares(p, s, Color(1, 1, 1, 0.16f));
            break;
        // Takes "6" and whatever other name comes in; the seed still depends on the first
        // character.
        default:  // red squares
            p.VerticalGradient(Rgb(246, 104, 100), Rgb(180, 40, 64));
            Squares(p, s, Color(1, 1, 1, 0.16f));
            break;
    }
    return t;
}

}  // namespace content::pictures
