/*
 * Moves a content rectangle within its parent by dragging, by coasting after a drag, or by a jump
 * to a chosen element. These moves all go through one clamping method, which also stops the speed
 * at an edge and tells the listeners. During a drag, movement collects between frames and the late
 * update turns it into a smoothed velocity; afterwards the late update coasts on that velocity if
 * inertia is on.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Looked up through the hierarchy on each call; null without content, without a parent, or when
// the parent has no RectTransform, so callers test it.
RectTransform* ScrollView::View() const {
    RectTransform* c = content.Get();
    Transform* parent = c ? c->transform().Parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 ScrollView::NormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!c || !view) return glm::vec2(0.0f);
    // Slack is how much longer the content is than the view. Content 1000 wide in a view of 400
    // has 600; with its left edge 150 beyond the view's, the position is 0.25. An axis without
    // slack reports 0.
    const glm::vec2 slack = c->Size() * c->LocalScale() - view->Size();
    const glm::vec2 offset = view->RectMin() - c->MinInParent();
    glm::vec2 n(0.0f);
    for (int axis = 0; axis < 2; ++axis)
        if (slack[axis] > 0) n[axis] = std::clamp(offset[axis] / slack[axis], 0.0f, 1.0f);
    return n;
}

void ScrollView::ScrollIntoView(const RectTransform& element) {
    RectTransform* view = View();
    if (!view || !content) return;
    const Rect2D area = element.ScreenRect(), viewArea = view->ScreenRect();
    const glm::vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    if (view->ContainsScreenPoint(centre)) return;
    // Only the linear part is kept, because a distance must not pick up the mapping's translation.
    const glm::mat2 linear(view->LocalToScreen());
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    glm::vec2 delta = glm::inverse(linear) * (glm::vec2{viewArea.x + viewArea.width * 0.5f, viewArea.y + viewArea.height * 0.5f} - centre);
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    MoveContent(delta);
    // Otherwise leftover coasting could carry the element away again.
    StopMovement();
}

void ScrollView::BeginDrag(glm::vec2) {
    dragging_ = true;
    // Catching coasting content stops it, and movement left from an earlier drag does not count
    // towards the new velocity.
    velocity_ = pendingDelta_ = glm::vec2(0.0f);
    onBeginDrag_.Invoke();
}

void ScrollView::Drag(glm::vec2, glm::vec2 screenDelta) {
    RectTransform* view = View();
    if (!view || !content) return;
    // Screen pixels to the view's units: undo its mapping's linear part.
    const glm::mat2 linear(view->LocalToScreen());
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    glm::vec2 delta = glm::inverse(linear) * screenDelta;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Several drag events in one frame add up to a single velocity sample.
    pendingDelta_ += delta;
    MoveContent(delta);
}

void ScrollView::EndDrag(glm::vec2) {
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.0f);
    onEndDrag_.Invoke();
}

void ScrollView::OnLateUpdate() {
    // Unscaled time keeps scrolling independent of the game's time scale; the check below also
    // guards the division by dt.
    const float dt = Engine::Get().time().unscaledDeltaTime;
    if (dt <= 0) return;
    // The new sample's weight is ten times dt: 0.2 for a frame of 0.02 s, and full from 0.1 s on.
    // Holding still gives samples of zero, so the velocity fades before release.
    if (dragging_) {
        // Smoothed like a finger: recent movement counts most.
        velocity_ = glm::mix(velocity_, pendingDelta_ / dt, std::min(1.0f, dt * 10));
        pendingDelta_ = glm::vec2(0.0f);
    } else if (inertia && glm::length(velocity_) > 1) {
        // The power makes the decay independent of frame rate: at 0.135, half a second keeps about
        // 0.37 of the speed.
        velocity_ *= std::pow(decelerationRate, dt);
        MoveContent(velocity_ * dt);
    } else {
        velocity_ = glm::vec2(0.0f);
    }
}

void ScrollView::OnDisable() {
    // Ends an open drag, so listeners told of its beginning also hear of its end.
    if (dragging_) EndDrag({});
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!c || !view) return;
    const glm::vec2 before = c->anchoredPosition;
    c->anchoredPosition += delta;
    // Keep the view covered: the content's near edge may not pass the view's near edge, nor
    // its far edge the view's far edge; a smaller content rests on the left (top) edge.
    const glm::vec2 viewMin = view->RectMin(), viewMax = viewMin + view->Size();
    // Read after the move: the corner follows the anchored position at once, while the size is
    // that of the last layout.
    const glm::vec2 contentMin = c->MinInParent(), contentSize = c->Size() * c->LocalScale();
    for (int axis = 0; axis < 2; ++axis) {
        const bool fits = contentSize[axis] <= view->Size()[axis];
        float correction = 0;
        // Both axes are checked on every move, even one the delta leaves alone. If the view starts
        // at -200 and longer content at -150, the correction is -50 and closes the gap.
        if (axis == 0 && fits) correction = viewMin.x - contentMin.x;
        else if (axis == 1 && fits) correction = viewMax.y - (contentMin.y + contentSize.y);
        else if (contentMin[axis] > viewMin[axis]) correction = viewMin[axis] - contentMin[axis];
        else if (contentMin[axis] + contentSize[axis] < viewMax[axis]) correction = viewMax[axis] - (contentMin[axis] + contentSize[axis]);
        c->anchoredPosition[axis] += correction;
        if (correction != 0) velocity_[axis] = 0;
    }
    // Compared after clamping, so a push against an edge that moves nothing stays silent.
    if (c->anchoredPosition != before) onValueChanged_.Invoke(NormalizedPosition());
}

}  // namespace engine::ui
