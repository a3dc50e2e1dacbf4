#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {

// A body moved by the physics world. Kinematic bodies follow their object's transform;
// dynamic bodies write their pose back to it after each fixed step. Forces and torques are
// ignored while kinematic. Settings changed by field take effect at the next step.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // linear slowing, per second
    float angularDrag = 0.05f;  // rotational slowing, per second
    bool useGravity = true;
    bool isKinematic = false;  // set through SetKinematic once the body exists

    void SetKinematic(bool kinematic);
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& v);
    void AddForce(const glm::vec3& force);     // continuous, over the next fixed step
    void AddImpulse(const glm::vec3& impulse); // instant change of momentum
    void AddTorque(const glm::vec3& torque);   // continuous, over the next fixed step
    void SetUseGravity(bool on);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
};

// A box collider, fitted to the object's mesh bounds (its BoundsSource, scaled by the object's
// scale) unless given a box. A trigger collider reports OnTriggerEnter(other) to its object's
// components once per overlap start; other bodies pass through it. One collider per object
// takes part, and a collider on a child moves with its own transform, not with the parent body.
class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;

    bool fitToMesh = true;        // size and centre from the object's BoundsSource
    glm::vec3 center{0.0f};       // local, used when not fitted
    glm::vec3 size{1.0f};
    // Two colliders are tested against each other only when each one's layer is in the other's
    // mask, so that pairs nobody listens to cost nothing. Layers are 0 to 15; read at each step.
    int layer = 0;
    uint16_t layerMask = 0xFFFF;

    void SetTrigger(bool trigger);  // rejoins the world as a trigger or a solid
    bool IsTrigger() const { return isTrigger_; }
    void SetBox(const glm::vec3& center, const glm::vec3& size);  // turns fitting off

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
    bool isTrigger_ = false;
};

}  // namespace engine
