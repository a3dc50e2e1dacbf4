#pragma once

namespace engine { class Engine; }

namespace app {
// A tiny scene ("Smoke") that shows the engine running before any game scene is chosen.
void RegisterSmokeScene(engine::Engine& engine);
}
