/*
 * Chooses which in-round screen is on. OnShow subscribes to the round's state event, each event
 * goes to OnStateChanged, and that turns one screen on and the others off; OnDisable unsubscribes.
 * The playing and revive screens switch at once, while both round endings go through a routine
 * that waits a second first.
 */
#include "game/screens/IngameViewController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/round/IngameManager.h"
#include "game/screens/EndGameViewController.h"
#include "game/screens/PlayingViewController.h"
#include "game/screens/ReviveViewController.h"

namespace Varnel {
namespace {

void Switch(const engine::Ref<ViewController>& screen, bool on) {
    if (ViewController* s = screen.Get()) s->gameObject().SetActive(on);
}

void Show(const engine::Ref<ViewController>& screen) {
    if (ViewController* s = screen.Get()) {
        // Active first: OnShow may start routines, as the revive screen's does, and they need an
        // active object.
        s->gameObject().SetActive(true);
        s->OnShow();
    }
}

// A screen filling the view, inactive until the round's state shows it.
engine::ui::RectTransform& ScreenObject(const char* name, engine::ui::RectTransform& view) {
    engine::GameObject& screen = engine::GameObject::Create(name, &view.transform(), false);
    auto& rect = screen.AddComponent<engine::ui::RectTransform>();
    rect.Stretch();
    return rect;
}

}  // namespace

void IngameViewController::OnShow() {
    // A non-zero id means already subscribed; without this test a second OnShow would add another
    // listener and each state would be handled twice.
    if (listener_) return;
    listener_ = IngameManager::GameStateChanged.Add([this](IngameState state) { OnStateChanged(state); });
}

void IngameViewController::OnDisable() {
    // The listener captures this, so it must not outlive the view; clearing the id lets the next
    // OnShow subscribe again.
    if (listener_) IngameManager::GameStateChanged.Remove(listener_);
    listener_ = 0;
}

void IngameViewController::OnStateChanged(IngameState state) {
    switch (state) {
        case IngameState::Ingame_Playing:
            Show(playingViewControl);
            Switch(reviveViewControl, false);
            Switch(endGameViewControl, false);
            break;
        case IngameState::Ingame_Revive:
            Show(reviveViewControl);
            Switch(playingViewControl, false);
            Switch(endGameViewControl, false);
            break;
        case IngameState::Ingame_GameOver:
        case IngameState::Ingame_CompletedLevel:
            StartRoutine(CRShowingEndGame());
            break;
    }
}

engine::Routine IngameViewController::CRShowingEndGame() {
    // Whichever screen was up stays for this second. Then both are switched off, so the routine
    // need not know which one came before.
    co_await engine::Seconds{1};
    Switch(reviveViewControl, false);
    Switch(playingViewControl, false);
    Show(endGameViewControl);
}

IngameViewController& IngameViewController::Build(engine::ui::RectTransform& view) {
    auto& ingame = view.gameObject().AddComponent<IngameViewController>();
    ingame.playingViewControl = PlayingViewController::Build(ScreenObject("PlayingView", view));
    ingame.reviveViewControl = ReviveViewController::Build(ScreenObject("ReviveView", view));
    ingame.endGameViewControl = EndGameViewController::Build(ScreenObject("EndGameView", view));
    return ingame;
}

}  // namespace Varnel
