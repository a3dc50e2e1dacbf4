/*
 * Turns the raw pointer into presses, drags and clicks on the canvases' graphics, and draws those
 * graphics. Ensure hooks an input step, a render step and a press filter into the engine, and all
 * three call LayoutAll before they read the canvases' items. HitTest walks the items backwards and
 * DrawAll forwards, so what is drawn last is hit first. Between a press and its release
 * PointerRouter remembers the button, field or drag handler that was hit, through Refs, because
 * any of them may be destroyed meanwhile.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace engine::ui {
namespace {

constexpr float kDragThreshold = 10;  // pixels the pointer moves before a press becomes a drag

// Two missing clips are equal, a missing and a present one are not. The exact float comparison is
// enough, since a near miss only costs one more clip change.
bool SameClip(const std::optional<Rect2D>& a, const std::optional<Rect2D>& b) {
    if (!a || !b) return !a && !b;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

template <class T>
T* HandlerOf(Graphic* hit) {
    return hit ? hit->gameObject().GetComponentInParent<T>() : nullptr;
}

// The pointer's dealings with the UI between a press and its release. Lives as long as the
// engine's systems that hold it.
class PointerRouter {
public:
    // Press runs before Release, so a press and release within one frame still click. Move comes
    // before Release to give a drag its last delta.
    void Step(const PointerState& pointer) {
        if (pointer.pressed) Press(pointer.position);
        if ((pointer.held || pointer.released) && pointer.position != last_) Move(pointer.position);
        if (pointer.released) Release(pointer.position);
    }

private:
    void Press(glm::vec2 at) {
        Graphic* hit = UiSystem::HitTest(at);
        InputField* field = HandlerOf<InputField>(hit);
        // A press anywhere outside the focused field ends its edit, also one that hits nothing, as
        // field is then null.
        if (InputField* focused = InputField::Focused(); focused && focused != field) focused->EndEdit();
        pressAt_ = last_ = at;
        button_ = HandlerOf<Button>(hit);
        field_ = field;
        if (Button* b = button_.Get(); b && b->interactable) b->SetPressed(true);
        drag_ = HandlerOf<DragHandler>(hit);
        dragOwner_ = Ref<Component>(dynamic_cast<Component*>(drag_));
        dragging_ = false;
        if (DragHandler* d = Drag(); d && d->DragsOnPress()) StartDrag(at);
    }

    void Move(glm::vec2 to) {
        // The distance is measured from the press, the delta from the last position. Pressed at
        // (100,100), a move to (106,100) stays a press; a further one to (112,100) is 12 away, so
        // it calls BeginDrag at (100,100) and then Drag with a delta of (6,0).
        if (Drag() && !dragging_ && glm::distance(to, pressAt_) > kDragThreshold) StartDrag(pressAt_);
        if (DragHandler* d = Drag(); d && dragging_) d->Drag(to, to - last_);
        last_ = to;
    }

    void Release(glm::vec2 at) {
        // If the handler died during its drag, neither branch runs, so the release does not turn
        // into a click.
        if (DragHandler* d = Drag(); d && dragging_) {
            d->EndDrag(at);
        } else if (!dragging_) {
            Graphic* hit = UiSystem::HitTest(at);
            // A click needs the release over the button that was pressed; sliding off it cancels.
            if (Button* b = button_.Get(); b && HandlerOf<Button>(hit) == b) b->Click();
            if (InputField* f = field_.Get(); f && HandlerOf<InputField>(hit) == f) f->Focus();
        }
        // Looked up again because Click may have destroyed the button.
        if (Button* b = button_.Get()) b->SetPressed(false);
        button_.Reset();
        field_.Reset();
        drag_ = nullptr;
        dragOwner_.Reset();
        dragging_ = false;
    }

    // Null once the handler's component is gone. StartDrag uses drag_ directly, so its callers
    // check this first.
    DragHandler* Drag() const { return dragOwner_.Get() ? drag_ : nullptr; }

    // A drag takes the press from any button or field under it.
    void StartDrag(glm::vec2 at) {
        dragging_ = true;
        if (Button* b = button_.Get()) b->SetPressed(false);
        button_.Reset();
        field_.Reset();
        drag_->BeginDrag(at);
    }

    glm::vec2 pressAt_{0.0f}, last_{0.0f};
    Ref<Button> button_;
    Ref<InputField> field_;
    DragHandler* drag_ = nullptr;
    Ref<Component> dragOwner_;  // tells whether drag_ is still alive
    bool dragging_ = false;
};

}  // namespace

void UiSystem::Ensure() {
    // The router's presence among the services marks the UI as installed, so repeated calls do not
    // add the steps twice.
    if (!Engine::Exists() || Engine::Get().services().Find<PointerRouter>()) return;
    Engine& engine = Engine::Get();
    PointerRouter* router = &engine.services().Get<PointerRouter>();
    engine.AddSystem(Phase::Input, [router] {
        LayoutAll();
        router->Step(Engine::Get().input().Raw());
    });
    engine.AddSystem(Phase::Render, [] {
        LayoutAll();
        DrawAll(Engine::Get().services().Get<Batch2D>());
    });
    engine.input().SetPressFilter([](glm::vec2 at) {
        LayoutAll();
        return HitTest(at) != nullptr;
    });
}

void UiSystem::LayoutAll() {
    const glm::ivec2 screen = Engine::Get().ScreenSize();
    for (Canvas* canvas : Canvas::All()) canvas->Layout(screen);
}

Graphic* UiSystem::HitTest(glm::vec2 screen) {
    const auto& canvases = Canvas::All();
    for (size_t c = canvases.size(); c-- > 0;) {
        const auto& items = canvases[c]->Items();
        for (size_t i = items.size(); i-- > 0;) {
            const Canvas::Item& item = items[i];
            if (!item.graphic->raycastTarget || !item.graphic->IsActiveAndEnabled()) continue;
            // The part of an element that its clip hides cannot be hit.
            if (item.clip && !item.clip->Contains(screen)) continue;
            if (item.rect->ContainsScreenPoint(screen)) return item.graphic;
        }
    }
    return nullptr;
}

void UiSystem::DrawAll(Batch2D& batch) {
    // At most one clip is pushed at a time, and it carries over between canvases. Items clipped
    // none, A, A, B cause two pushes, and the last pop leaves the batch balanced.
    std::optional<Rect2D> clip;
    for (Canvas* canvas : Canvas::All())
        for (const Canvas::Item& item : canvas->Items()) {
            if (!item.graphic->IsActiveAndEnabled()) continue;
            if (!SameClip(clip, item.clip)) {
                if (clip) batch.PopClip();
                clip = item.clip;
                if (clip) batch.PushClip(*clip);
            }
            item.graphic->Draw(batch, {*item.rect, item.tint, canvas->ScaleFactor()});
        }
    if (clip) batch.PopClip();
}

}  // namespace engine::ui
