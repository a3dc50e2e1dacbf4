#pragma once

namespace engine { class Engine; }

namespace Varnel {

// Registers "Home" (the skin on its pillar and the home screen), "Loading" (the scene change)
// and "Character" (the skin screen). Each makes the run's persistent objects when missing.
void RegisterFlowScenes(engine::Engine& engine);

}  // namespace Varnel
