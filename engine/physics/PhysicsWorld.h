#pragma once
#include <glm/glm.hpp>

#include <cstddef>
#include <memory>

namespace engine {

class Engine;
class GameObject;
class PhysicsBody;

// The rigid-body world (Bullet), stepped once per fixed step of the engine it is installed in.
// Each object with a Rigidbody or a BoxCollider is one body: its Rigidbody (if any) and its
// first BoxCollider. Before a step, kinematic, static and trigger bodies take their objects'
// poses; after it, dynamic bodies write theirs back and trigger enters are reported.
class PhysicsWorld {
public:
    // Installs a world into the engine; the world leaves the frame when the owner is dropped.
    static std::unique_ptr<PhysicsWorld> Install(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    size_t BodyCount() const;

    // One step of the simulation; the engine's fixed phase calls it with fixedDeltaTime.
    void Step(float seconds);

    // Re-reads which of the object's physics components take part and rebuilds its body.
    void Refresh(GameObject& object);
    // Drops a body whose component is going away without the usual disable.
    void Forget(PhysicsBody& body);

private:
    struct Impl;
    explicit PhysicsWorld(Engine& engine);
    void ReportTriggerStarts();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
