#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace engine::ui {

// A value from 0 to 1 set by pressing or dragging along the slider's rectangle, left to
// right. The fill rectangle stretches from the left to the value; the handle sits on it.
class Slider : public Component, public DragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;

    float Value() const { return value_; }
    void SetValue(float value);  // clamped; tells the listeners when it changes
    void SetValueWithoutNotify(float value);
    void AddValueChangedListener(std::function<void(float)> handler) { onValueChanged_.Add(std::move(handler)); }

    bool DragsOnPress() const override { return true; }
    void BeginDrag(glm::vec2 screen) override { SetFromScreen(screen); }
    void Drag(glm::vec2 screen, glm::vec2) override { SetFromScreen(screen); }
    void EndDrag(glm::vec2) override {}
    void OnStart() override { UpdateVisuals(); }

private:
    void SetFromScreen(glm::vec2 screen);
    void UpdateVisuals();
    float value_ = 0;
    Listeners<float> onValueChanged_;
};

}  // namespace engine::ui
