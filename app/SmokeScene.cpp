/*
 * Registers a small scene with one turning object, whose angle and press count can be read as the
 * "smoke" state field.
 */
#include "app/SmokeScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

// Turns its object and counts pointer presses.
class Spinner : public engine::Component {
public:
    void OnUpdate() override {
        auto& e = engine::Engine::Get();
        // Turns 90 degrees a second whatever the frame rate: 1.5 degrees in a frame of 1/60 s.
        angle_ = engine::math::WrapAngle(angle_ + 90.0f * e.time().deltaTime);
        transform().SetLocalEulerAngles({0, angle_, 0});
        if (e.input().GetPointerDown()) ++presses_;
    }
    float angle_ = 0;
    int presses_ = 0;
};

}  // namespace

void RegisterSmokeScene(engine::Engine& engine) {
    engine.RegisterScene("Smoke", [] {
        auto& cube = engine::GameObject::Create("Spinner");
        auto& spinner = cube.AddComponent<Spinner>();
        // The state function can outlive the object, so it tests this reference and gives null
        // JSON once the object is gone.
        engine::Ref<Spinner> ref(spinner);
        engine::ScriptRunner::SetStateField("smoke", [ref] {
            if (!ref) return nlohmann::json();
            return nlohmann::json{{"angle", ref->angle_}, {"presses", ref->presses_}};
        });
    });
}

}  // namespace app
