#include "game/round/TrailController.h"

#include "engine/core/GameObject.h"
#include "game/screens/ViewManager.h"

namespace Varnel {

void TrailController::OnSetup() {
    if (ViewManager::Instance) {
        const engine::Color color = ViewManager::Instance->GetColor().ToColor();
        trailRenderer->startColor = color;
        trailRenderer->endColor = color;
    }
    Invoke(trailRenderer->time + 1.0, [this] { gameObject().SetActive(false); });
}

}  // namespace Varnel
