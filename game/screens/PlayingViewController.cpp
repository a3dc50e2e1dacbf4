#include "game/screens/PlayingViewController.h"

namespace Varnel {

void PlayingViewController::UpdateLevelProgress(float progress, float fillingTime) {
    lastProgress_ = progress;
    lastFillingTime_ = fillingTime;
    ++updateCount_;
}

}  // namespace Varnel
