#pragma once
#include "engine/core/Component.h"
#include "engine/render/Batch2D.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::ui {

class Canvas;
class Graphic;
class LayoutHooks;

// Rectangle of a screen element relative to its parent's rectangle, in canvas units (y up).
// Anchors are fractions of the parent rectangle; the pivot is a fraction of this one.
// Scale and z rotation come from the object's Transform, so tweens of the transform apply;
// the position is anchoredPosition alone (the Transform's local position is not used).
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Creates a child element with a RectTransform under parent.
    static RectTransform& Create(std::string name, RectTransform& parent);

    // Anchors at one point (or stretched when min != max) in one call.
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; }
    void Stretch();  // fills the parent: anchors 0..1, no size delta, no offset

    glm::vec2 LocalScale() const;
    void SetLocalScale(glm::vec2 scale);

    // Results of the last layout of the canvas.
    glm::vec2 Size() const { return size_; }
    glm::vec2 RectMin() const { return -pivot * size_; }  // local corner, pivot at the origin
    const glm::mat3& LocalToScreen() const { return toScreen_; }
    // Where the pivot sits in the parent's local units, with the current anchored position.
    glm::vec2 PivotInParent() const { return anchorReference_ + anchoredPosition; }
    // The rectangle's lower-left corner in the parent's units (scale applied, no turn).
    glm::vec2 MinInParent() const { return PivotInParent() + RectMin() * LocalScale(); }
    // The pivot on the screen, and moving the element so that its pivot lands on a screen point
    // (to send an element to where another one is).
    glm::vec2 ScreenPosition() const { return glm::vec2(toScreen_[2]); }
    void SetScreenPosition(glm::vec2 screen);
    // Screen corners: top-left, top-right, bottom-right, bottom-left.
    std::array<glm::vec2, 4> ScreenCorners() const;
    Rect2D ScreenRect() const;  // axis-aligned bounds of the corners, pixels
    bool ContainsScreenPoint(glm::vec2 screen) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // Lays this element out inside a parent rectangle (parentMin, parentSize in parent local units).
    void Layout(const glm::mat3& parentToScreen, glm::vec2 parentMin, glm::vec2 parentSize);
    // The canvas root covers the whole canvas.
    void LayoutAsRoot(const glm::mat3& canvasToScreen, glm::vec2 canvasSize);

private:
    friend class Canvas;
    // The object's layout hooks and graphics in component order, for the canvas's layout to walk
    // without casting; found again only when the object's components change.
    struct Parts {
        static constexpr size_t kMax = 8;
        std::array<Component*, kMax> hookOwners{};
        std::array<LayoutHooks*, kMax> hooks{};
        std::array<Graphic*, kMax> graphics{};
        size_t hookCount = 0, graphicCount = 0;
        bool complete = false;  // false: more than kMax of a kind, so the components are searched
        size_t componentsSeen = SIZE_MAX;
        Ref<Component> lastComponent;
    };
    const Parts& CachedParts() const;
    mutable Parts parts_;

    glm::vec2 size_{0.0f};
    glm::vec2 anchorReference_{0.0f};
    glm::mat3 parentToScreen_{1.0f};
    glm::mat3 toScreen_{1.0f};
};

}  // namespace engine::ui
