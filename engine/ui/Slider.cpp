/*
 * Keeps one value and shows it through the anchors of the fill and handle rectangles, leaving
 * their placing to the layout. Presses and drags become a fraction of the slider's width and then
 * take the same path as a value set from code.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::SetValueWithoutNotify(float value) {
    // NaN is tested first, since clamping would let it through.
    value_ = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compares clamped values, so setting 1.5 when already at 1 notifies nobody.
    if (value_ != before) onValueChanged_.Invoke(value_);
}

void Slider::SetFromScreen(glm::vec2 screen) {
    if (!interactable) return;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect || rect->Size().x <= 0) return;
    const glm::vec2 local = rect->ScreenToLocal(screen);
    // With a left edge at -100 and a width of 200, a local x of 50 gives 0.75.
    SetValue((local.x - rect->RectMin().x) / rect->Size().x);
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = value_;
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = value_;
}

}  // namespace engine::ui
