#pragma once
#include "engine/core/Object.h"
#include "engine/render/Color.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace content::screens {

// The layout of a screen for the 540 × 960 reference canvas, read from content/screens/*.json:
//
//   {"elements": [{"name": "HomeBtn", "anchor": [0, 1], "pivot": [0, 1], "pos": [24, -48],
//                  "size": [96, 96], "button": true,
//                  "children": [{"name": "HomeBtnFace", "stretch": true, "picture": "button",
//                                "children": [{"name": "HomeIcon", "picture": "home", ...}]}]}]}
//
// Element fields: name (unique, required), anchor [x, y] or anchorMin + anchorMax, pivot, pos,
// size, scale [x, y] (depth 0 when x or y is 0), stretch, active, picture (content::Pictures
// name; sliced when the picture has a border), color "#RRGGBB[AA]", raycast, fill
// ("horizontal" | "vertical" | "radial"), text, fontSize (≥ 20), bold, align ("left" |
// "center" | "right"), shadow "#RRGGBB[AA]", button (≥ 72 × 72; its children shrink to 0.95
// while it is held), children.
struct ElementLayout {
    std::string name;
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, pos{0.0f}, size{100.0f}, scale{1.0f};
    bool active = true;
    std::string picture;
    std::optional<engine::Color> color;
    std::optional<bool> raycast;
    std::string fill;
    std::optional<std::string> text;
    float fontSize = 28;
    bool bold = false;
    std::string align = "center";
    std::optional<engine::Color> shadow;
    bool button = false;
    std::vector<ElementLayout> children;
};

struct ScreenLayout {
    std::string fileName;
    std::vector<ElementLayout> elements;
};

// A refused layout: "file: element: field: rule".
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

ScreenLayout ParseScreenLayout(std::string_view text, std::string_view fileName);
// The shipped layout by file name (e.g. "content/screens/playing.json"); throws LayoutError.
const ScreenLayout& ShippedLayout(std::string_view fileName);
// Every shipped layout, checked (the content test and the boot call it).
void CheckShippedLayouts();

// The elements of a layout built under a parent, found by name. A missing name throws
// LayoutError naming the file and the element.
class BuiltScreen {
public:
    engine::GameObject& Object(std::string_view name) const;
    engine::ui::RectTransform& Rect(std::string_view name) const;
    engine::ui::Text& Text(std::string_view name) const;
    engine::ui::Image& Image(std::string_view name) const;
    engine::ui::Button& Button(std::string_view name) const;

private:
    friend BuiltScreen BuildScreen(const ScreenLayout&, engine::ui::RectTransform&);
    std::string fileName_;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> objects_;
};

// Builds every element of the layout (inactive ones included) under parent.
BuiltScreen BuildScreen(const ScreenLayout& layout, engine::ui::RectTransform& parent);
inline BuiltScreen BuildScreen(std::string_view fileName, engine::ui::RectTransform& parent) {
    return BuildScreen(ShippedLayout(fileName), parent);
}

}  // namespace content::screens
