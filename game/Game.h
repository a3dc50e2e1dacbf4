#pragma once

namespace engine { class Engine; }

namespace game {

// Registers the game with an engine at boot: its scenes ("Ingame"), the round's fields of the
// headless `state` line and its driver commands. The first scene to load is "Ingame".
void RegisterGame(engine::Engine& engine);
constexpr const char* kFirstScene = "Ingame";

}  // namespace game
