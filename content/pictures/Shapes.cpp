/*
 * Draws the simple shapes, buttons and progress bar pictures. Each generator makes a picture of
 * fixed size, paints layers into it through a Painter from back to front, and returns it under the
 * name it was given. Positions are in pixels with y down, and several shapes rely on a later layer
 * covering most of an earlier one.
 */
#include "content/pictures/Generators.h"
#include "content/pictures/Painter.h"

#include <memory>

namespace content::pictures {
namespace {
using engine::Color;
using glm::vec2;

engine::PicturePtr New(const std::string& name, int w, int h) { return std::make_shared<engine::Picture>(name, w, h); }
const Color kWhite(1.0f);

// A pill-shaped button face with a darker lip below and a light band on top.
void ButtonFace(Painter& p, Color face, Color lip) {
    const vec2 s = p.Size();
    // At the button height of 112 this is 42.56, so corners starting 2 pixels in end near 45,
    // inside the slice border of 48 in the picture table.
    const float r = s.y * 0.38f;
    // The lip must come first. At height 112 it spans y 8 to 110 and the face 4 to 104, which
    // leaves 6 pixels of lip showing below.
    p.Shape([&](vec2 q) { return sdf::RoundedRect(q, {s.x / 2, s.y / 2 + 3}, {s.x / 2 - 2, s.y / 2 - 5}, r); }, lip);
    p.Shape([&](vec2 q) { return sdf::RoundedRect(q, {s.x / 2, s.y / 2 - 2}, {s.x / 2 - 2, s.y / 2 - 6}, r); }, face);
    p.Shape([&](vec2 q) { return sdf::RoundedRect(q, {s.x / 2, s.y * 0.3f}, {s.x / 2 - 16, s.y * 0.12f}, s.y * 0.12f); },
            Color(1, 1, 1, 0.25f));
}
}  // namespace

engine::PicturePtr CirclePicture(const std::string& name) {
    auto t = New(name, 128, 128);
    Painter(*t).Shape([](vec2 p) { return sdf::Circle(p, {64, 64}, 62); }, kWhite);
    return t;
}

engine::PicturePtr RingPicture(const std::string& name) {
    auto t = New(name, 128, 128);
    // The radius is the middle of the band: 56 with width 12 paints from 50 to 62, inside the half
    // size of 64.
    Painter(*t).Shape([](vec2 p) { return sdf::Ring(p, {64, 64}, 56, 12); }, kWhite);
    return t;
}

engine::PicturePtr RoundedRectPicture(const std::string& name) {
    auto t = New(name, 64, 64);
    Painter(*t).Shape([](vec2 p) { return sdf::RoundedRect(p, {32, 32}, {31, 31}, 20); }, kWhite);
    return t;
}

engine::PicturePtr GradientPicture(const std::string& name) {
    auto t = New(name, 4, 256);
    // Both ends are white, so only alpha changes from row to row, and a tint keeps its hue down
    // the fade.
    Painter(*t).VerticalGradient(kWhite, Color(1, 1, 1, 0));
    return t;
}

engine::PicturePtr PanelPicture(const std::string& name) {
    auto t = New(name, 128, 128);
    Painter p(*t);
    // Shadow, rim, then face. The shadow reaches y = 127 and the rim 124, so 3 pixels of shadow
    // show below; the face leaves a rim 6 pixels wide.
    p.Shape([](vec2 q) { return sdf::RoundedRect(q, {64, 67}, {62, 60}, 34); }, Color(0, 0, 0, 0.18f));
    p.Shape([](vec2 q) { return sdf::RoundedRect(q, {64, 63}, {62, 61}, 34); }, Rgb(226, 234, 244));
    p.Shape([](vec2 q) { return sdf::RoundedRect(q, {64, 63}, {56, 55}, 28); }, kWhite);
    return t;
}

engine::PicturePtr DotPicture(const std::string& name) {
    auto t = New(name, 64, 64);
    Painter p(*t);
    p.Shape([](vec2 q) { return sdf::Circle(q, {32, 32}, 30); }, kWhite);
    // Covers all but the outer 6 pixels of the white disc, which remain as a ring.
    p.Shape([](vec2 q) { return sdf::Circle(q, {32, 32}, 24); }, Rgb(235, 64, 52));
    return t;
}

engine::PicturePtr ButtonPicture(const std::string& name) {
    auto t = New(name, 256, 112);
    Painter p(*t);
    if (name == "button_green") ButtonFace(p, Rgb(92, 200, 84), Rgb(52, 140, 60));
    else if (name == "button_blue") ButtonFace(p, Rgb(70, 156, 240), Rgb(40, 100, 190));
    else if (name == "button_grey") ButtonFace(p, Rgb(176, 184, 194), Rgb(120, 128, 140));
    else ButtonFace(p, Rgb(255, 170, 40), Rgb(214, 110, 30));
    return t;
}

engine::PicturePtr ProgressFramePicture(const std::string& name) {
    auto t = New(name, 256, 48);
    Painter p(*t);
    p.Shape([](vec2 q) { return sdf::RoundedRect(q, {128, 24}, {127, 23}, 23); }, Rgb(40, 52, 80, 200));
    // The inside is cut out before it is filled again; otherwise the faint white would blend over
    // the dark frame colour. The rim left is 6 pixels wide, from 1 to 7.
    p.Erase([](vec2 q) { return sdf::RoundedRect(q, {128, 24}, {121, 17}, 17); });
    p.Shape([](vec2 q) { return sdf::RoundedRect(q, {128, 24}, {121, 17}, 17); }, Rgb(255, 255, 255, 60));
    return t;
}

engine::PicturePtr ProgressFillPicture(const std::string& name) {
    auto t = New(name, 256, 36);
    Painter p(*t);
    // The blend runs down the full height of 36 pixels, light green at the top and dark at the
    // bottom.
    p.Shade([](vec2 q) { return sdf::RoundedRect(q, {128, 18}, {127, 17}, 17); },
            [](vec2 q) { return glm::mix(Rgb(140, 230, 80), Rgb(60, 170, 60), q.y / 36); });
    p.Shape([](vec2 q) { return sdf::RoundedRect(q, {128, 10}, {116, 4}, 4); }, Color(1, 1, 1, 0.35f));
    return t;
}

}  // namespace content::pictures
