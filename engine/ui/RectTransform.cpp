/*
 * Turns anchors, pivot, size and offset into a rectangle and a matrix from local units to screen
 * pixels. A layout call stores the size, the anchor reference point and the matrices; the corner,
 * hit-test and conversion methods work from these, so changed anchors or size deltas show there
 * only after the next layout. Local coordinates have the pivot at the origin. Placing an element
 * at a screen point runs the mapping backwards through the parent's matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

RectTransform& RectTransform::Create(std::string name, RectTransform& parent) {
    GameObject& object = GameObject::Create(std::move(name), &parent.transform());
    return object.AddComponent<RectTransform>();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

glm::vec2 RectTransform::LocalScale() const {
    const glm::vec3 s = transform().LocalScale();
    return {s.x, s.y};
}

void RectTransform::SetLocalScale(glm::vec2 scale) {
    transform().SetLocalScale({scale.x, scale.y, transform().LocalScale().z});
}

void RectTransform::Layout(const glm::mat3& parentToScreen, glm::vec2 parentMin, glm::vec2 parentSize) {
    const glm::vec2 a0 = parentMin + anchorMin * parentSize;
    const glm::vec2 a1 = parentMin + anchorMax * parentSize;
    // The size delta is added to the span between the anchors. A parent 800 wide with anchors 0
    // and 1 and a delta of -24 gives 776; with both anchors at one point the span is 0 and the
    // delta is the whole size.
    size_ = (a1 - a0) + sizeDelta;
    // The offset counts from the point that lies at the pivot's fraction of the anchor span, not
    // from the parent's corner.
    anchorReference_ = a0 + (a1 - a0) * pivot;
    const glm::vec2 origin = anchorReference_ + anchoredPosition;

    // Only the turn about z matters on screen: take the rotated x axis in the xy plane.
    const glm::vec3 axis = transform().LocalRotation() * glm::vec3(1, 0, 0);
    const float angle = std::atan2(axis.y, axis.x);
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec2 scale = LocalScale();
    // Columns: local x axis, local y axis, origin.
    const glm::mat3 local(c * scale.x, s * scale.x, 0, -s * scale.y, c * scale.y, 0, origin.x, origin.y, 1);
    parentToScreen_ = parentToScreen;
    // The local matrix applies first, then the parent's, so a parent's turn and scale carry over
    // to its children.
    toScreen_ = parentToScreen * local;
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
    // A parent scaled to nothing has no inverse; the element then stays where it is.
    if (std::abs(glm::determinant(parentToScreen_)) < 1e-12f) return;
    const glm::vec2 inParent(glm::inverse(parentToScreen_) * glm::vec3(screen, 1));
    // The reference point dates from the last layout, so an element needs to have been laid out
    // before it can be placed this way.
    anchoredPosition = inParent - anchorReference_;
    // Keep the cached mapping in step until the next layout.
    toScreen_[2] = glm::vec3(screen, 1);
}

void RectTransform::LayoutAsRoot(const glm::mat3& canvasToScreen, glm::vec2 canvasSize) {
    size_ = canvasSize;
    // Puts the local corner, minus pivot times size, at the canvas's (0, 0). For 800 by 600 and a
    // centred pivot the origin is (400, 300).
    const glm::vec2 origin = pivot * canvasSize;
    parentToScreen_ = canvasToScreen;
    toScreen_ = canvasToScreen * glm::mat3(1, 0, 0, 0, 1, 0, origin.x, origin.y, 1);
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const glm::vec2 lo = RectMin(), hi = lo + size_;
    const auto map = [&](float x, float y) { return glm::vec2(toScreen_ * glm::vec3(x, y, 1)); };
    return {map(lo.x, hi.y), map(hi.x, hi.y), map(hi.x, lo.y), map(lo.x, lo.y)};
}

Rect2D RectTransform::ScreenRect() const {
    // All four corners are needed, because a turn or a negative scale can make any of them the
    // lowest or highest.
    const auto corners = ScreenCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    const float det = glm::determinant(toScreen_);
    if (std::abs(det) < 1e-12f) return glm::vec2(INFINITY);  // scaled to nothing
    return glm::vec2(glm::inverse(toScreen_) * glm::vec3(screen, 1));
}

// The test runs in local units, so a turned element is hit by its true shape, edges included. An
// element scaled to nothing gives an infinite point, which fails the upper bounds.
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    const glm::vec2 p = ScreenToLocal(screen), lo = RectMin(), hi = lo + size_;
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

const RectTransform::Parts& RectTransform::CachedParts() const {
    Parts& parts = parts_;
    const auto& components = gameObject().Components();
    Component* last = components.empty() ? nullptr : components.back().get();
    // The count and the last component stand in for comparing the whole list. The count starts at
    // SIZE_MAX, so the first call fills the cache.
    if (components.size() == parts.componentsSeen && parts.lastComponent.Get() == last) return parts;
    parts.componentsSeen = components.size();
    parts.lastComponent = last;
    // Slots past the new counts may still hold old pointers; only entries below the counts are
    // valid.
    parts.hookCount = parts.graphicCount = 0;
    parts.complete = true;
    for (const auto& c : components) {
        // One component can be both a hook and a graphic, so the two casts are tested
        // independently and each kind has its own limit.
        if (auto* hooks = dynamic_cast<LayoutHooks*>(c.get())) {
            if (parts.hookCount == parts.kMax) parts.complete = false;
            else {
                parts.hookOwners[parts.hookCount] = c.get();
                parts.hooks[parts.hookCount++] = hooks;
            }
        }
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) {
            if (parts.graphicCount == parts.kMax) parts.complete = false;
            else parts.graphics[parts.graphicCount++] = graphic;
        }
    }
    return parts;
}

}  // namespace engine::ui
