/*
 * Draws white 128 by 128 icons by combining signed distances: Union merges shapes, Subtract cuts
 * holes, and a negative result is inside. The longer outlines have functions of their own, and the
 * rest are written in place as lambdas. IconPicture compares the name with a fixed list and paints
 * one or more layers in order, with Erase clearing what is already painted. A name not on the list
 * returns the picture with nothing drawn.
 */
#include "content/pictures/Generators.h"
#include "content/pictures/Painter.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace content::pictures {
namespace {
using glm::vec2;
using namespace sdf;

float Speaker(vec2 p) { return Polygon(p, {{22, 50}, {42, 50}, {66, 28}, {66, 100}, {42, 78}, {22, 78}}) - 3; }

// Adding a float to a vec2 moves both coordinates, so the first stroke is a diagonal: centre (96,
// 64) and half 14 give (82, 50) to (110, 78).
float Cross(vec2 p, vec2 centre, float half, float width) {
    return Union(Segment(p, centre - half, centre + half, width), Segment(p, centre + vec2(half, -half), centre + vec2(-half, half), width));
}

float Notes(vec2 p) {
    float d = Union(Circle(p, {44, 92}, 14), Circle(p, {92, 80}, 14));
    d = Union(d, Union(Segment(p, {54, 92}, {54, 32}, 8), Segment(p, {102, 80}, {102, 22}, 8)));
    return Union(d, Polygon(p, {{50, 28}, {106, 14}, {106, 32}, {50, 46}}));
}

float Gear(vec2 p) {
    const vec2 c(64, 64);
    float d = Circle(p, c, 36);
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * std::numbers::pi_v<float> / 4;
        const vec2 r = p - c;
        // The point is turned about the centre instead of the tooth, so one tooth at the top
        // serves all eight, 45 degrees apart. It spans y 8 to 36 and so overlaps the disc, whose
        // top is at 28.
        const vec2 turned(r.x * std::cos(a) + r.y * std::sin(a), -r.x * std::sin(a) + r.y * std::cos(a));
        d = Union(d, RoundedRect(turned + c, {64, 22}, {11, 14}, 4));
    }
    return Subtract(d, Circle(p, c, 15));
}

float Car(vec2 p) {
    float d = Union(RoundedRect(p, {64, 76}, {54, 18}, 10), Polygon(p, {{32, 62}, {46, 36}, {84, 36}, {100, 62}}) - 2);
    d = Subtract(d, Polygon(p, {{48, 58}, {55, 43}, {76, 43}, {86, 58}}));
    // The arches have radius 17 while the wheels added for "skins" have 12, leaving a gap of 5
    // that keeps them distinct in a single colour.
    return Subtract(d, Union(Circle(p, {38, 94}, 17), Circle(p, {90, 94}, 17)));
}

}  // namespace

engine::PicturePtr IconPicture(const std::string& name) {
    auto t = std::make_shared<engine::Picture>(name, 128, 128);
    Painter paint(*t);
    const engine::Color white(1.0f);
    const auto draw = [&](auto&& distance) { paint.Shape(distance, white); };
    if (name == "play") {
        draw([](vec2 p) { return Polygon(p, {{46, 32}, {46, 96}, {98, 64}}) - 5; });
    } else if (name == "home") {
        draw([](vec2 p) {
            const float house = Union(Polygon(p, {{64, 20}, {114, 62}, {14, 62}}) - 3, RoundedRect(p, {64, 82}, {34, 26}, 4));
            // The door reaches y 110 and the house ends at 108, so the cut is open at the bottom
            // edge.
            return Subtract(house, RoundedRect(p, {64, 94}, {10, 16}, 3));
        });
    } else if (name == "settings") {
        draw(Gear);
    } else if (name == "sound_on" || name == "sound_off") {
        draw(Speaker);
        if (name == "sound_on")
            draw([](vec2 p) {
                const float arcs = Union(Ring(p, {66, 64}, 22, 8), Ring(p, {66, 64}, 40, 8));
                return Intersect(arcs, Wedge(p, {66, 64}, 45, 135));
            });
        else
            draw([](vec2 p) { return Cross(p, {96, 64}, 14, 10); });
    } else if (name == "music_on") {
        draw(Notes);
    } else if (name == "music_off") {
        draw(Notes);
        // Erasing comes between the notes and the stroke: the 24 wide gap keeps the 10 wide white
        // line visible against the white notes, and erasing later would remove the line too.
        paint.Erase([](vec2 p) { return Segment(p, {20, 20}, {108, 108}, 24); });
        draw([](vec2 p) { return Segment(p, {20, 20}, {108, 108}, 10); });
    } else if (name == "share") {
        draw([](vec2 p) {
            float d = Union(Circle(p, {92, 32}, 15), Union(Circle(p, {36, 64}, 15), Circle(p, {92, 96}, 15)));
            return Union(d, Union(Segment(p, {36, 64}, {92, 32}, 9), Segment(p, {36, 64}, {92, 96}, 9)));
        });
    } else if (name == "skins") {
        draw(Car);
        draw([](vec2 p) { return Union(Circle(p, {38, 94}, 12), Circle(p, {90, 94}, 12)); });
    } else if (name == "gift") {
        draw([](vec2 p) {
            const float box = Union(RoundedRect(p, {64, 86}, {40, 30}, 6), RoundedRect(p, {64, 50}, {48, 10}, 4));
            return Subtract(box, RoundedRect(p, {64, 74}, {6, 46}, 0));
        });
        // The bow is a separate layer, since the ribbon slot, 12 wide and starting at y 28, would
        // otherwise cut into its loops.
        draw([](vec2 p) { return Union(Ring(p, {50, 28}, 11, 7), Ring(p, {78, 28}, 11, 7)); });
    } else if (name == "back") {
        draw([](vec2 p) {
            return Union(Segment(p, {38, 64}, {100, 64}, 14), Union(Segment(p, {38, 64}, {66, 36}, 14), Segment(p, {38, 64}, {66, 92}, 14)));
        });
    } else if (name == "close") {
        draw([](vec2 p) { return Cross(p, {64, 64}, 30, 16); });
    } else if (name == "hand") {
        draw([](vec2 p) {
            float d = Union(RoundedRect(p, {70, 88}, {30, 28}, 14), Segment(p, {52, 70}, {52, 18}, 20));  // palm, index finger
            d = Union(d, Union(Segment(p, {72, 66}, {72, 52}, 18), Segment(p, {90, 70}, {90, 58}, 16)));    // folded fingers
            return Union(d, Segment(p, {42, 92}, {24, 72}, 16));                                              // thumb
        });
    } else if (name == "video") {
        draw([](vec2 p) {
            const float camera = Union(RoundedRect(p, {52, 64}, {38, 28}, 10), Polygon(p, {{86, 56}, {116, 36}, {116, 92}, {86, 72}}) - 2);
            // The triangle is a hole, because a white one would not show on the white camera.
            return Subtract(camera, Polygon(p, {{42, 50}, {42, 78}, {66, 64}}));
        });
    }
    return t;
}

}  // namespace content::pictures
