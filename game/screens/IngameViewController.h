#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/round/GameEnums.h"
#include "game/screens/ViewController.h"

namespace engine::ui {
class RectTransform;
}

namespace Varnel {

class PlayingViewController;

// The in-round screens: shows the playing HUD, the revive screen or the end-of-round screen
// by the round's state. The revive and end-of-round screens are any ViewController put in
// their slots (switched on, then OnShow).
class IngameViewController : public ViewController {
public:
    engine::Ref<Varnel::PlayingViewController> playingViewControl;
    engine::Ref<Varnel::ViewController> reviveViewControl;
    engine::Ref<Varnel::ViewController> endGameViewControl;

    Varnel::PlayingViewController* PlayingViewControl() const { return playingViewControl.Get(); }

    void OnShow() override;
    void OnStateChanged(Varnel::IngameState state);

    // The view with its playing HUD, on its (inactive) object; the other screens go under it.
    static IngameViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "IngameViewController"; }
    void OnDisable() override;

private:
    engine::Routine CRShowingEndGame();
    engine::Event<Varnel::IngameState>::Id listener_ = 0;
};

}  // namespace Varnel
