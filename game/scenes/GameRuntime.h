#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Engine;
class PhysicsWorld;
}  // namespace engine

namespace Varnel {

// What the game installed into an engine; keep it for as long as the engine runs.
struct GameRuntime {
    std::unique_ptr<engine::PhysicsWorld> physics;  // empty when the engine already had a world
    ~GameRuntime();
};

// Registers the game with an engine at boot: its scenes ("Home", "Loading", "Ingame", "Character"), the round's fields of the
// headless `state` line, and a physics world unless one is installed already.
[[nodiscard]] std::unique_ptr<GameRuntime> RegisterGame(engine::Engine& engine);
constexpr const char* kFirstScene = "Home";
// Scenes that cannot be started directly: "Loading" needs a target set by a scene change.
inline bool StartableScene(std::string_view name) { return name != "Loading"; }

}  // namespace Varnel
