/*
 * Lets clicks through only while the button is interactable and active; the disabled tint wins
 * over the pressed one.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick_.Invoke();
    return true;
}

void Button::AdjustTint(Color& tint) const {
    if (!interactable) tint *= disabledTint;
    else if (pressed_) tint *= pressedTint;
}

}  // namespace engine::ui
