#pragma once
#include "engine/core/CachedComponent.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Component;
class GameObject;
class PhysicsBody;

struct Rigidbody::Impl {
    bool joined = false;          // between OnEnable and OnDisable
    PhysicsBody* body = nullptr;  // set while the world simulates this component
    glm::vec3 velocity{0.0f};     // kept while there is no body
    glm::vec3 angularVelocity{0.0f};
};

struct BoxCollider::Impl {
    bool joined = false;
    PhysicsBody* body = nullptr;
};

// What a body's Bullet objects were built from; any change rebuilds them.
struct BodyBuild {
    enum class Kind { Static, Kinematic, Dynamic };
    Kind kind = Kind::Static;
    bool trigger = false;
    bool collides = false;  // has a collider at all
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    glm::vec3 halfExtents{0.0f};
    uint16_t layerBit = 1;
    uint16_t layerMask = 0xFFFF;
    bool operator==(const BodyBuild&) const = default;
};

// Whether the broadphase pairs two proxies: their kinds of body and their layers both agree.
bool ProxiesMeet(int groupA, int maskA, int groupB, int maskB);

// The Bullet side of one object: its taking-part Rigidbody and BoxCollider.
class PhysicsBody {
public:
    PhysicsBody(uint64_t id, GameObject& object, btDiscreteDynamicsWorld& world);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // A stable id for the life of the body, so that rebuilds keep its overlaps.
    uint64_t Id() const { return id_; }
    GameObject* Object() const { return object_.Get(); }
    BoxCollider* Collider() const { return collider_; }
    bool IsTrigger() const { return built_.trigger; }
    // The simulated rigid body; nullptr for a plain collider.
    btRigidBody* Rigid() const;
    bool IsDynamic() const { return built_.kind == BodyBuild::Kind::Dynamic; }

    // Out of the Bullet world and free of its components, ready for Rejoin.
    void Leave();
    // Starts over as a new body of the given object.
    void Rejoin(uint64_t id, GameObject& object);
    // Takes the given components (either may be null) and rebuilds, unless it comes back from
    // being parked as it was.
    void Attach(Rigidbody* rigidbody, BoxCollider* collider);
    // Whether the body may wait out its object's inactive time parked: a plain collider.
    bool CanPark() const { return bullet_ && built_.collides && !rigidbody_; }
    // Keeps its components and its Bullet objects (shape, object, broadphase proxy) while its
    // object is inactive, but touches nothing; a later Attach of the same components wakes it.
    void Park();
    bool Parked() const { return parked_; }
    void Renumber(uint64_t id) { id_ = id; }
    // Before a step: settings, size and pose from the components and the transform.
    void PrepareStep(const glm::vec3& gravity);
    // After a step: a dynamic body's pose back to the transform.
    void FinishStep();

private:
    BodyBuild Desired(const Bounds& box) const;
    // The collider's box in the object's local space; empty without a collider.
    Bounds Box() const;
    BoundsSource* Source() const;
    void Rebuild(const BodyBuild& build);
    void Unpark();
    // Applies a change of box size alone to the existing Bullet objects; false if more changed.
    bool Resize(const BodyBuild& build);
    void RemoveFromWorld();
    void PlaceFromTransform(const Bounds& box);
    void Detach();

    uint64_t id_;
    Ref<GameObject> object_;
    btDiscreteDynamicsWorld& world_;
    Rigidbody* rigidbody_ = nullptr;
    BoxCollider* collider_ = nullptr;
    BodyBuild built_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> bullet_;
    bool parked_ = false;
    bool fresh_ = true;  // built, resized or back from parking since the last step
    CachedComponent<BoundsSource> source_;
    glm::vec3 centerOffset_{0.0f};  // box centre from the object's origin, scaled, in local axes
    glm::vec3 writtenPosition_{0.0f};
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
