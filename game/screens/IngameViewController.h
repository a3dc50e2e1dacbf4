#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Varnel {

class PlayingViewController;

// The in-round screens: the playing HUD (revive and end-of-round screens still to come).
class IngameViewController : public engine::Component {
public:
    engine::Ref<Varnel::PlayingViewController> playingViewControl;
    Varnel::PlayingViewController* PlayingViewControl() const { return playingViewControl.Get(); }
};

}  // namespace Varnel
