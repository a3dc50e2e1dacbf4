#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing_physics {

// Records every trigger enter it receives and can act on it.
class EnterRecorder : public Component {
public:
    std::vector<std::string> entered;
    std::function<void(GameObject&)> onEnter;
    void OnTriggerEnter(GameObject& other) override {
        entered.push_back(other.Name());
        if (onEnter) onEnter(other);
    }
};

// Stands in for a mesh renderer: a fixed local box.
class FixedBounds : public Component, public BoundsSource {
public:
    explicit FixedBounds(Bounds b) : bounds(b) {}
    Bounds bounds;
    std::optional<Bounds> LocalBounds() const override { return bounds; }
};

class PhysicsTest : public ::testing::Test {
protected:

    // A unit-sized box collider at a position; a trigger when asked.
    GameObject& Box(const std::string& name, const glm::vec3& position, bool trigger = false,
                    const glm::vec3& size = glm::vec3(1.0f)) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>().SetBox(glm::vec3(0.0f), size);
        if (trigger) o.GetComponent<BoxCollider>()->SetTrigger(true);
        return o;
    }
    EnterRecorder& Trigger(const std::string& name, const glm::vec3& position,
                           const glm::vec3& size = glm::vec3(1.0f)) {
        return Box(name, position, true, size).AddComponent<EnterRecorder>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 50.f);  // one fixed step per frame
    }

    Engine engine;
    std::unique_ptr<PhysicsWorld> world = PhysicsWorld::Install(engine);
};

}  // namespace engine::testing_physics
