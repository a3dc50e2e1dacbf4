/*
 * Runs RiseToGround on this component's own transform as a routine.
 */
#include "game/round/FinishedPillarController.h"

#include "game/round/PillarController.h"

namespace Varnel {

void FinishedPillarController::MoveUp() { StartRoutine(RiseToGround(transform(), 0.5f)); }

}  // namespace Varnel
