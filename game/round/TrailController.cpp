/*
 * Tints a trail once, leaving its colours alone without the hook, and schedules its switch-off: a
 * time of 0.5 gives a delay of 1.5.
 */
#include "game/round/TrailController.h"

#include "engine/core/GameObject.h"
#include "game/round/ScreenHooks.h"

namespace Varnel {

void TrailController::OnSetup() {
    if (ScreenHooks::getColor) {
        const engine::Color color = ScreenHooks::getColor().ToColor();
        trailRenderer->startColor = color;
        trailRenderer->endColor = color;
    }
    Invoke(trailRenderer->time + 1.0, [this] { gameObject().SetActive(false); });
}

}  // namespace Varnel
