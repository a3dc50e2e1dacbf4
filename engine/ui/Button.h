#pragma once
#include "engine/core/Component.h"
#include "engine/core/Script.h"
#include "engine/ui/Graphic.h"

#include "engine/ui/Listeners.h"

#include <functional>

namespace engine::ui {

// A press and release over the button (or a script's `click NAME`) runs its click handlers,
// in the order they were added, while it is interactable and active. Its subtree is drawn
// darker while pressed and greyed out while not interactable.
class Button : public Component, public Clickable, public LayoutHooks {
public:
    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    void AddListener(std::function<void()> handler) { onClick_.Add(std::move(handler)); }
    void RemoveAllListeners() { onClick_.Clear(); }
    bool Click() override;

    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }
    void AdjustTint(Color& tint) const override;
    void OnDisable() override { pressed_ = false; }

private:
    Listeners<> onClick_;
    bool pressed_ = false;
};

}  // namespace engine::ui
