#include "game/round/FinishedPillarController.h"

#include "engine/core/GameObject.h"
#include "game/round/TimedStep.h"

namespace Varnel {

void FinishedPillarController::MoveUp() { StartRoutine(CRMovingUp()); }

engine::Routine FinishedPillarController::CRMovingUp() {
    const glm::vec3 start = transform().Position();
    const glm::vec3 end(start.x, 0.0f, start.z);
    float t = 0;
    while (t < 0.5f) {
        transform().SetPosition(start + (end - start) * TimedStep(t, 0.5f));
        co_await engine::NextFrame{};
    }
}

}  // namespace Varnel
