#pragma once
#include "engine/core/Component.h"

namespace Varnel {

// The round's playing HUD. For now it only keeps the last progress update it was given.
class PlayingViewController : public engine::Component {
public:
    void UpdateLevelProgress(float progress, float fillingTime);

    float LastProgress() const { return lastProgress_; }
    float LastFillingTime() const { return lastFillingTime_; }
    int UpdateCount() const { return updateCount_; }

private:
    float lastProgress_ = 0;
    float lastFillingTime_ = 0;
    int updateCount_ = 0;
};

}  // namespace Varnel
