/*
 * Turns JSON screen layouts into element trees and builds those as UI objects under a parent.
 * Parsing checks the fields and throws a LayoutError at the first broken rule, naming file, entry
 * and field; building then relies on those checks and does not repeat them. Names are unique
 * within a file because a built screen finds its objects through one flat map, whatever their
 * depth. Embedded layouts are parsed on first use and kept, and one call can parse them all ahead
 * of time.
 */
#include "content/screens/ScreenLayout.h"

#include "content/Embedded.h"
#include "content/pictures/Pictures.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace content::screens {
namespace {

using nlohmann::json;

constexpr float kSmallestText = 20;  // px on the reference canvas
constexpr float kSmallestTouch = 72;

// Every key ParseElement reads must also stand here, since any other key is an error. That way a
// misspelling such as "fontsize" is reported instead of silently ignored.
const std::set<std::string, std::less<>> kFields = {
    "name", "anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "scale", "stretch", "active",
    "picture", "color", "raycast", "fill", "text", "fontSize", "bold", "align", "shadow", "button", "children"};

// Converts JSON values for one entry and checks their type first, so a wrong type ends in a
// LayoutError with its place and not in the JSON library's own exception. It only views the file
// name, which must outlive it.
class Reader {
public:
    Reader(std::string_view file, std::string entry) : file_(file), entry_(std::move(entry)) {}

    [[noreturn]] void Fail(std::string_view field, std::string_view rule) const {
        throw LayoutError(fmt::format("{}: {}: {}: {}", file_, entry_, field, rule));
    }

    glm::vec2 Vec2(const json& v, std::string_view field) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(field, "must be two numbers [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }

    engine::Color Colour(const json& v, std::string_view field) const {
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        // A value that is not a string has become empty and fails the length test, so s[0] is read
        // only when there are 7 or 9 characters.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            Fail(field, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Two hex digits from position i, scaled to 0 to 1: "#FF8000" gives 1, 0.502 and 0, with
        // alpha 1 because the last pair is absent.
        auto byte = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }

    bool Bool(const json& v, std::string_view field) const {
        if (!v.is_boolean()) Fail(field, "must be true or false");
        return v.get<bool>();
    }

    std::string String(const json& v, std::string_view field) const {
        if (!v.is_string()) Fail(field, "must be text");
        return v.get<std::string>();
    }

private:
    std::string_view file_;
    std::string entry_;
};

// Calls itself for children and passes the same name set down, so a name may appear once in the
// whole file. Until an element's name is known, messages use its position, where.
ElementLayout ParseElement(const json& e, std::string_view file, std::string_view where, std::set<std::string>& names) {
    if (!e.is_object()) Reader(file, std::string(where)).Fail("-", "must be an object");
    // A missing name, one that is not text and an empty one all end up empty here, and are
    // reported alike as missing.
    const std::string name = e.value("name", json()).is_string() ? e["name"].get<std::string>() : "";
    const Reader r(file, name.empty() ? std::string(where) : name);
    if (name.empty()) r.Fail("name", "is missing");
    if (!names.insert(name).second) r.Fail("name", "is used twice");
    for (const auto& [key, value] : e.items())
        if (!kFields.contains(key)) r.Fail(key, "is not a layout field");

    ElementLayout out;
    out.name = name;
    if (e.contains("anchor")) out.anchorMin = out.anchorMax = r.Vec2(e["anchor"], "anchor");
    if (e.contains("anchorMin") != e.contains("anchorMax")) r.Fail("anchorMin", "needs anchorMax with it");
    if (e.contains("anchorMin")) {
        out.anchorMin = r.Vec2(e["anchorMin"], "anchorMin");
        out.anchorMax = r.Vec2(e["anchorMax"], "anchorMax");
    }
    // Comes after the anchors, which it overrides, and before size, which it only resets. A size
    // given as well therefore survives as an inset: [-40, -40] leaves the element 40 narrower and
    // lower than its parent.
    if (e.contains("stretch") && r.Bool(e["stretch"], "stretch")) {
        out.anchorMin = glm::vec2(0.0f);
        out.anchorMax = glm::vec2(1.0f);
        out.size = glm::vec2(0.0f);
    }
    if (e.contains("pivot")) out.pivot = r.Vec2(e["pivot"], "pivot");
    if (e.contains("pos")) out.pos = r.Vec2(e["pos"], "pos");
    if (e.contains("size")) {
        out.size = r.Vec2(e["size"], "size");
    }
    // Where the anchors coincide, size is the element's real size; where they differ, it is added
    // to the span between them and may be negative.
    if (out.anchorMin == out.anchorMax && (out.size.x < 0 || out.size.y < 0))
        r.Fail("size", "must not be negative (only a stretched element is inset by a negative size)");
    if (e.contains("scale")) out.scale = r.Vec2(e["scale"], "scale");
    if (e.contains("active")) out.active = r.Bool(e["active"], "active");
    if (e.contains("picture")) {
        out.picture = r.String(e["picture"], "picture");
        // Checked here so that Build can fetch the picture without a test of its own.
        if (!Pictures::Has(out.picture)) r.Fail("picture", fmt::format("'{}' is not a generated picture", out.picture));
    }
    if (e.contains("color")) out.color = r.Colour(e["color"], "color");
    if (e.contains("raycast")) out.raycast = r.Bool(e["raycast"], "raycast");
    if (e.contains("fill")) {
        out.fill = r.String(e["fill"], "fill");
        if (out.fill != "horizontal" && out.fill != "vertical" && out.fill != "radial")
            r.Fail("fill", "must be horizontal, vertical or radial");
    }
    // Picture and fill must already be read at this point, because the rule below looks at both.
    if (e.contains("text")) {
        out.text = r.String(e["text"], "text");
        if (!out.picture.empty() || !out.fill.empty()) r.Fail("text", "a text element has no picture or fill");
    }
    if (e.contains("fontSize")) {
        if (!e["fontSize"].is_number()) r.Fail("fontSize", "must be a number");
        out.fontSize = e["fontSize"].get<float>();
        if (out.fontSize < kSmallestText) r.Fail("fontSize", fmt::format("must be at least {}", kSmallestText));
    }
    if (e.contains("bold")) out.bold = r.Bool(e["bold"], "bold");
    if (e.contains("align")) {
        out.align = r.String(e["align"], "align");
        if (out.align != "left" && out.align != "center" && out.align != "right") r.Fail("align", "must be left, center or right");
    }
    if (e.contains("shadow")) out.shadow = r.Colour(e["shadow"], "shadow");
    if (e.contains("button")) out.button = r.Bool(e["button"], "button");
    // Both sides count: 72 × 72 passes, 100 × 60 does not. With anchors apart the real size
    // depends on the parent, so it is not tested here.
    if (out.button && out.anchorMin == out.anchorMax && (out.size.x < kSmallestTouch || out.size.y < kSmallestTouch))
        r.Fail("size", fmt::format("a button must be at least {} × {}", kSmallestTouch, kSmallestTouch));
    if (e.contains("children")) {
        // A child is first known by its place, such as "Panel.children[2]", then by its own name.
        if (!e["children"].is_array()) r.Fail("children", "must be a list");
        for (size_t i = 0; i < e["children"].size(); ++i)
            out.children.push_back(ParseElement(e["children"][i], file, fmt::format("{}.children[{}]", name, i), names));
    }
    return out;
}

// Shrinks a button's children while it is held, so that every press answers at once.
class PressFeedback : public engine::Component {
public:
    // Scales are written only when the pressed state changes, not on every frame. The button's own
    // transform is left alone, so its touch area does not shrink under the finger.
    void OnLateUpdate() override {
        const auto* button = gameObject().GetComponent<engine::ui::Button>();
        const bool pressed = button && button->IsPressed();
        if (pressed == shown_) return;
        shown_ = pressed;
        for (engine::Transform* child : transform().Children()) child->SetLocalScale(glm::vec3(pressed ? 0.95f : 1.0f));
    }

private:
    bool shown_ = false;
};

engine::ui::Image::FillMethod FillMethodOf(const std::string& fill) {
    if (fill == "vertical") return engine::ui::Image::FillMethod::Vertical;
    if (fill == "radial") return engine::ui::Image::FillMethod::Radial360;
    return engine::ui::Image::FillMethod::Horizontal;
}

void Build(const ElementLayout& e, engine::ui::RectTransform& parent,
           std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>& out) {
    auto& rect = engine::ui::RectTransform::Create(e.name, parent);
    rect.SetAnchors(e.anchorMin, e.anchorMax);
    rect.pivot = e.pivot;
    rect.anchoredPosition = e.pos;
    rect.sizeDelta = e.size;
    rect.SetLocalScale(e.scale);
    if (e.scale.x == 0 || e.scale.y == 0) rect.transform().SetLocalScale(glm::vec3(e.scale, 0.0f));
    engine::GameObject& object = rect.gameObject();
    // Text and image exclude each other, as the parser ensures. An element with no text, picture,
    // colour or fill gets neither and only groups its children.
    if (e.text) {
        auto& text = object.AddComponent<engine::ui::Text>();
        text.SetText(*e.text);
        text.SetFontSize(e.fontSize);
        text.SetBold(e.bold);
        text.SetAlignment(e.align == "left"    ? engine::ui::Text::HAlign::Left
                          : e.align == "right" ? engine::ui::Text::HAlign::Right
                                               : engine::ui::Text::HAlign::Center,
                          engine::ui::Text::VAlign::Middle);
        // Texts let touches through unless told otherwise, while images below catch them, so a
        // label on a button does not block it.
        text.raycastTarget = e.raycast.value_or(false);
        if (e.color) text.color = *e.color;
        if (e.shadow) text.SetShadow(*e.shadow, {3, -3});
    } else if (!e.picture.empty() || e.color || !e.fill.empty()) {
        auto& image = object.AddComponent<engine::ui::Image>();
        if (!e.picture.empty()) {
            image.sprite = Pictures::Get(e.picture);
            image.border = Pictures::SliceBorder(e.picture);
            if (image.border != glm::vec4(0.0f)) image.type = engine::ui::Image::Type::Sliced;
        }
        // Set after the sliced type, so a fill wins when the picture also has a border.
        if (!e.fill.empty()) {
            image.type = engine::ui::Image::Type::Filled;
            image.fillMethod = FillMethodOf(e.fill);
        }
        if (e.color) image.color = *e.color;
        image.raycastTarget = e.raycast.value_or(true);
    }
    if (e.button) {
        object.AddComponent<engine::ui::Button>();
        object.AddComponent<PressFeedback>();
    }
    out[e.name] = object;
    for (const ElementLayout& child : e.children) Build(child, rect, out);
    // Done last, once the children are built. An inactive element is in the map all the same and
    // can be found by name.
    object.SetActive(e.active);
}

}  // namespace

// A syntax error is rethrown as a LayoutError, so callers handle one type for both bad JSON and
// broken rules. Top-level keys other than "elements" are ignored.
ScreenLayout ParseScreenLayout(std::string_view text, std::string_view fileName) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw LayoutError(fmt::format("{}: -: -: is not JSON ({})", fileName, e.what()));
    }
    const Reader r(fileName, "-");
    if (!root.is_object() || !root.contains("elements") || !root["elements"].is_array())
        r.Fail("elements", "must be a list of elements");
    ScreenLayout layout;
    layout.fileName = std::string(fileName);
    std::set<std::string> names;
    for (size_t i = 0; i < root["elements"].size(); ++i)
        layout.elements.push_back(ParseElement(root["elements"][i], fileName, fmt::format("elements[{}]", i), names));
    return layout;
}

// References stay valid because map entries do not move and none is erased. A layout that fails to
// parse throws before it is stored, so the next call tries again. The map is changed without a
// lock, so calls must not overlap between threads.
const ScreenLayout& ShippedLayout(std::string_view fileName) {
    static std::map<std::string, ScreenLayout, std::less<>> parsed;
    if (auto it = parsed.find(fileName); it != parsed.end()) return it->second;
    const std::optional<std::string_view> text = EmbeddedFile(fileName);
    if (!text) throw LayoutError(fmt::format("{}: -: -: no such layout file", fileName));
    return parsed.emplace(std::string(fileName), ParseScreenLayout(*text, fileName)).first->second;
}

// The results are dropped on purpose: the call fills the cache and throws at the first bad layout.
void CheckShippedLayouts() {
    for (std::string_view name : EmbeddedFileNames())
        if (name.starts_with("content/screens/")) ShippedLayout(name);
}

// A name that was never built and a reference that has become empty give the same error.
engine::GameObject& BuiltScreen::Object(std::string_view name) const {
    auto it = objects_.find(name);
    if (it == objects_.end() || !it->second) throw LayoutError(fmt::format("{}: {}: -: no such element", fileName_, name));
    return *it->second;
}

// The kind completes the message: asking for a button on a plain text "Title" ends in "Title: -:
// is not a button".
template <class T>
static T& Part(engine::GameObject& object, std::string_view fileName, std::string_view name, std::string_view kind) {
    if (T* t = object.GetComponent<T>()) return *t;
    throw LayoutError(fmt::format("{}: {}: -: is not {}", fileName, name, kind));
}

engine::ui::RectTransform& BuiltScreen::Rect(std::string_view name) const {
    return Part<engine::ui::RectTransform>(Object(name), fileName_, name, "a screen element");
}
engine::ui::Text& BuiltScreen::Text(std::string_view name) const {
    return Part<engine::ui::Text>(Object(name), fileName_, name, "a text");
}
engine::ui::Image& BuiltScreen::Image(std::string_view name) const {
    return Part<engine::ui::Image>(Object(name), fileName_, name, "a picture");
}
engine::ui::Button& BuiltScreen::Button(std::string_view name) const {
    return Part<engine::ui::Button>(Object(name), fileName_, name, "a button");
}

// Top-level elements are built under parent in list order. The layout is only read, so one parsed
// layout can serve many screens, each with its own objects.
BuiltScreen BuildScreen(const ScreenLayout& layout, engine::ui::RectTransform& parent) {
    BuiltScreen screen;
    screen.fileName_ = layout.fileName;
    for (const ElementLayout& e : layout.elements) Build(e, parent, screen.objects_);
    return screen;
}

}  // namespace content::screens
