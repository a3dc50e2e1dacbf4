/*
 * Hooks the Ingame scene and the round's state fields into an engine.
 */
#include "game/Game.h"

#include "game/round/RoundState.h"
#include "game/scenes/IngameScene.h"

namespace game {

void RegisterGame(engine::Engine& engine) {
    RegisterIngameScene(engine);
    Varnel::RegisterRoundStateFields(engine);
}

}  // namespace game
