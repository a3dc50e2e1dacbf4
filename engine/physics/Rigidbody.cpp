/*
 * Connects the two physics components to the physics world and passes motion calls on to Bullet.
 * Enabling, disabling and most setters go through Update, which sets the component's joined flag
 * and has the world refresh the whole object, so a Rigidbody and a BoxCollider on one object end
 * up sharing a body. Velocity, force and torque calls reach Bullet only while that body is
 * dynamic.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

// Whether the engine has said that its bodies have no world to join.
struct MissingWorld {
    bool logged = false;
};

// Joins or leaves the world, or rebuilds after a settings change.
template <class Impl>
void Update(Component& component, Impl& impl, bool joined) {
    // Refresh picks components by this flag, so it must change first; otherwise a component being
    // disabled would still be found and stay in its body.
    impl.joined = joined;
    bool& logged = Engine::Get().services().Get<MissingWorld>().logged;
    if (PhysicsWorld* world = Engine::Get().physics()) {
        world->Refresh(component.gameObject());
        // Re-arms the message, so losing the world later is logged once more.
        logged = false;
    } else if (joined && !logged) {
        logged = true;
        Log("no physics world is installed: '{}' and other bodies will not simulate", component.gameObject().Name());
    }
}

// Runs from the destructors: a collider disabled alone may still be held by a parked body, which
// must not outlive it.
template <class Impl>
void ForgetBody(Impl& impl) {
    if (impl.body)
        if (PhysicsWorld* world = Engine::Get().physics()) world->Forget(*impl.body);
}

// The dynamic Bullet body, or nullptr while there is none or the body is kinematic.
btRigidBody* DynamicBody(const Rigidbody::Impl& impl) {
    return impl.body && impl.body->IsDynamic() ? impl.body->Rigid() : nullptr;
}

}  // namespace

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>()) {}
Rigidbody::~Rigidbody() { ForgetBody(*impl_); }

void Rigidbody::OnEnable() { Update(*this, *impl_, true); }
void Rigidbody::OnDisable() { Update(*this, *impl_, false); }
void Rigidbody::OnDestroy() {
    if (impl_->joined) Update(*this, *impl_, false);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    // Update would set joined on a disabled component and pull it into the world, hence the check.
    if (impl_->joined) Update(*this, *impl_, true);
}

void Rigidbody::SetUseGravity(bool on) { useGravity = on; }

glm::vec3 Rigidbody::Velocity() const {
    if (btRigidBody* body = DynamicBody(*impl_)) return FromBullet(body->getLinearVelocity());
    return impl_->velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // The stored copy isn't updated here, as Velocity reads the live body.
    if (btRigidBody* body = DynamicBody(*impl_)) body->setLinearVelocity(ToBullet(v));
    else impl_->velocity = v;
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* body = DynamicBody(*impl_)) return FromBullet(body->getAngularVelocity());
    return impl_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    if (btRigidBody* body = DynamicBody(*impl_)) body->setAngularVelocity(ToBullet(v));
    else impl_->angularVelocity = v;
}

void Rigidbody::AddForce(const glm::vec3& force) {
    // Bullet sums forces until the step, so 3 and then 2 along one axis act as 5; without a
    // dynamic body the force is dropped, not kept.
    if (btRigidBody* body = DynamicBody(*impl_)) body->applyCentralForce(ToBullet(force));
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
    // Velocity changes at once by impulse over mass: 6 on a mass of 2 adds 3.
    if (btRigidBody* body = DynamicBody(*impl_)) body->applyCentralImpulse(ToBullet(impulse));
}

void Rigidbody::AddTorque(const glm::vec3& torque) {
    if (btRigidBody* body = DynamicBody(*impl_)) body->applyTorque(ToBullet(torque));
}

BoxCollider::BoxCollider() : impl_(std::make_unique<Impl>()) {}
BoxCollider::~BoxCollider() { ForgetBody(*impl_); }

void BoxCollider::OnEnable() { Update(*this, *impl_, true); }
void BoxCollider::OnDisable() { Update(*this, *impl_, false); }
void BoxCollider::OnDestroy() {
    if (impl_->joined) Update(*this, *impl_, false);
}

void BoxCollider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (impl_->joined) Update(*this, *impl_, true);
}

void BoxCollider::SetBox(const glm::vec3& boxCenter, const glm::vec3& boxSize) {
    // An explicit box counts only while fitting is off.
    fitToMesh = false;
    center = boxCenter;
    size = boxSize;
    if (impl_->joined) Update(*this, *impl_, true);
}

}  // namespace engine
