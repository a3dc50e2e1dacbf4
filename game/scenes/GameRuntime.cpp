/*
 * Installs the game into an engine: physics, then scenes, then state fields. The returned runtime
 * owns only a physics world made here.
 */
#include "game/scenes/GameRuntime.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/round/RoundStateFields.h"
#include "game/scenes/FlowScenes.h"
#include "game/scenes/IngameScene.h"
#include "game/screens/CharacterManager.h"

namespace Varnel {

// Defined here because the unique_ptr needs the complete PhysicsWorld, which the header only
// forward-declares.
GameRuntime::~GameRuntime() = default;

std::unique_ptr<GameRuntime> RegisterGame(engine::Engine& engine) {
    auto runtime = std::make_unique<GameRuntime>();
    if (!engine.physics()) runtime->physics = engine::PhysicsWorld::Install(engine);
    RegisterIngameScene(engine);
    RegisterFlowScenes(engine);
    Varnel::RegisterRoundStateFields(engine);
    RegisterCarouselStateField(engine);
    return runtime;
}

}  // namespace Varnel
