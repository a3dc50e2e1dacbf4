#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // A copy: handlers may add listeners or switch screens while they run.
    const auto handlers = handlers_;
    for (const auto& handler : handlers)
        if (handler) handler();
    return true;
}

void Button::AdjustTint(Color& tint) const {
    if (!interactable) tint *= disabledTint;
    else if (pressed_) tint *= pressedTint;
}

}  // namespace engine::ui
