#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace engine::ui {

// Moves its content rectangle with the pointer. The view is the content's parent rectangle;
// the content stays inside it (or, when smaller, at its left / top edge), and everything
// under the scroll view is clipped to the scroll view's rectangle. Horizontal by default.
class ScrollView : public Component, public DragHandler, public LayoutHooks {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = false;
    float decelerationRate = 0.135f;  // velocity kept after one second of coasting

    void AddBeginDragListener(std::function<void()> handler) { onBeginDrag_.Add(std::move(handler)); }
    void AddEndDragListener(std::function<void()> handler) { onEndDrag_.Add(std::move(handler)); }
    void AddValueChangedListener(std::function<void(glm::vec2)> handler) { onValueChanged_.Add(std::move(handler)); }

    bool IsDragging() const { return dragging_; }
    glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    // 0 with the content's left (bottom) edge on the view's, 1 with its right (top) edge on it.
    glm::vec2 NormalizedPosition() const;
    // Moves the content (as far as it may go) so that the element's centre sits in the middle of
    // the view, unless it is inside the view already; as a player swipes to what they want to press.
    void ScrollIntoView(const RectTransform& element);

    void BeginDrag(glm::vec2 screen) override;
    void Drag(glm::vec2 screen, glm::vec2 screenDelta) override;
    void EndDrag(glm::vec2 screen) override;
    bool ClipsChildren() const override { return true; }
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void MoveContent(glm::vec2 delta);  // in the content's parent units; clamped to the view
    RectTransform* View() const;

    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};
    glm::vec2 pendingDelta_{0.0f};  // dragged since the last velocity sample
    Listeners<> onBeginDrag_, onEndDrag_;
    Listeners<glm::vec2> onValueChanged_;
};

}  // namespace engine::ui
