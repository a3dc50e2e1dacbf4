/*
 * Mirrors one game object's rigidbody and collider as a Bullet collision object. Attach wakes a
 * parked body or builds one; PrepareStep then compares the build the components ask for with
 * built_, resizes or rebuilds on a difference, and carries transform changes into Bullet. After
 * the simulation FinishStep copies a dynamic body's pose back to the transform. Both sides record
 * the pose last exchanged in writtenPosition_ and writtenRotation_, which is how a move made by
 * other code is told from the simulation's own.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kMinHalfExtent = 1e-4f;  // a box scaled to nothing still needs a body
constexpr float kBoxMargin = 0.04f;

// Which pairs the broadphase offers: static and kinematic bodies skip each other, triggers see
// all; the kind of body is in the low byte of a proxy's group and mask, its layers above it.
struct Filter {
    int group;
    int mask;
};
constexpr int kKindBits = 0xFF;
constexpr int kLayerShift = 8;

Filter KindFilter(const BodyBuild& b) {
    using P = btBroadphaseProxy;
    // With an empty kind mask ProxiesMeet refuses any pair, so a body without a collider moves but
    // touches nothing.
    if (!b.collides) return {P::DebrisFilter, 0};
    if (b.trigger) return {P::SensorTrigger, P::AllFilter};
    switch (b.kind) {
    case BodyBuild::Kind::Static: return {P::StaticFilter, P::AllFilter ^ (P::StaticFilter | P::KinematicFilter)};
    case BodyBuild::Kind::Kinematic: return {P::KinematicFilter, P::AllFilter ^ (P::StaticFilter | P::KinematicFilter)};
    case BodyBuild::Kind::Dynamic: break;
    }
    return {P::DefaultFilter, P::AllFilter};
}

// Packs kind and layers into one int each: a dynamic body with layer bit 0x0008 gets group 0x801,
// and a layer mask of 0x0001 gives mask 0x1FF.
Filter FilterFor(const BodyBuild& b) {
    const Filter kind = KindFilter(b);
    return {(kind.group & kKindBits) | (int(b.layerBit) << kLayerShift),
            (kind.mask & kKindBits) | (int(b.layerMask) << kLayerShift)};
}

// Bullet damping multiplies velocity by (1 - d) each second; drag slows by drag * dt per step.
float DampingFor(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// Far from anything, so that a proxy moved there and back is paired afresh.
const btVector3 kNowhere(1e7f, 1e7f, 1e7f);

// Half extents include the margin, which stays small beside the thinnest side.
void SizeBox(btBoxShape& box, const glm::vec3& halfExtents) {
    // Half extents (1, 1, 0.05) get a margin of 0.025 and inner dimensions (0.975, 0.975, 0.025),
    // which add up to the requested size. A fixed 0.04 would leave a thinner box with negative
    // dimensions.
    const float margin = std::min(kBoxMargin, 0.5f * std::min({halfExtents.x, halfExtents.y, halfExtents.z}));
    box.setMargin(margin);
    box.setImplicitShapeDimensions(ToBullet(halfExtents - glm::vec3(margin)));
}

}  // namespace

bool ProxiesMeet(int groupA, int maskA, int groupB, int maskB) {
    // The kind bits and the layer bits must each overlap, in both directions; a shared layer does
    // not make up for kinds that skip each other.
    const auto meets = [](int group, int mask) { return (group & mask & kKindBits) && (group & mask & ~kKindBits); };
    return meets(groupA, maskB) && meets(groupB, maskA);
}

PhysicsBody::PhysicsBody(uint64_t id, GameObject& object, btDiscreteDynamicsWorld& world)
    : id_(id), object_(&object), world_(world) {}

PhysicsBody::~PhysicsBody() { Leave(); }

void PhysicsBody::Leave() {
    // Goes before Detach, because it saves the body's velocity through rigidbody_, which Detach
    // clears.
    RemoveFromWorld();
    Detach();
    object_ = nullptr;
}

void PhysicsBody::Rejoin(uint64_t id, GameObject& object) {
    Leave();
    id_ = id;
    object_ = &object;
    built_ = {};
}

// Null for a plain collider, which is a bare btCollisionObject; callers use this to choose between
// the two kinds.
btRigidBody* PhysicsBody::Rigid() const { return btRigidBody::upcast(bullet_.get()); }

void PhysicsBody::Detach() {
    // A component may already be linked to another body, whose link must stay.
    if (rigidbody_ && rigidbody_->impl()->body == this) rigidbody_->impl()->body = nullptr;
    if (collider_ && collider_->impl()->body == this) collider_->impl()->body = nullptr;
    rigidbody_ = nullptr;
    collider_ = nullptr;
}

void PhysicsBody::Attach(Rigidbody* rigidbody, BoxCollider* collider) {
    const bool same = rigidbody == rigidbody_ && collider == collider_;
    if (!same) {
        Detach();
        rigidbody_ = rigidbody;
        collider_ = collider;
        if (rigidbody_) rigidbody_->impl()->body = this;
        if (collider_) collider_->impl()->body = this;
    }
    const BodyBuild wanted = Desired(Box());
    // A parked body is reused only for the same components and an equal build; in other cases,
    // even for an unparked body with nothing changed, it is built anew.
    if (parked_ && same && wanted == built_) Unpark();
    else Rebuild(wanted);
}

// Leaves the body in the world but inert, so that Unpark can revive it without a new allocation of
// body or shape. The body must already be in the world, since its broadphase proxy is used
// unchecked.
void PhysicsBody::Park() {
    btBroadphaseProxy* proxy = bullet_->getBroadphaseHandle();
    // The filter is cleared before the pairs are removed, so that the broadphase does not offer
    // them again.
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    world_.getBroadphase()->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy,
                                                                                         world_.getDispatcher());
    bullet_->forceActivationState(DISABLE_SIMULATION);
    parked_ = true;
}

void PhysicsBody::Unpark() {
    parked_ = false;
    fresh_ = true;
    bullet_->forceActivationState(DISABLE_DEACTIVATION);
    btBroadphaseProxy* proxy = bullet_->getBroadphaseHandle();
    // built_ still describes this body, as Attach compared it before coming here.
    const Filter filter = FilterFor(built_);
    proxy->m_collisionFilterGroup = filter.group;
    proxy->m_collisionFilterMask = filter.mask;
    // The broadphase looks for a proxy's overlaps only when it moves: a jump away and back finds them.
    world_.getBroadphase()->setAabb(proxy, kNowhere, kNowhere, world_.getDispatcher());
    // The second half of the jump: back to the object's pose, and then the proxy's box is updated
    // from it.
    PlaceFromTransform(Box());
    world_.updateSingleAabb(bullet_.get());
}

BoundsSource* PhysicsBody::Source() const {
    const GameObject* object = object_.Get();
    return object ? source_.Get(*object) : nullptr;
}

// A mesh's own bounds win when fitToMesh is set and a source supplies them; otherwise the
// collider's centre and size apply. The result is in local space, before scale.
Bounds PhysicsBody::Box() const {
    if (!collider_) return {};
    if (collider_->fitToMesh)
        if (const BoundsSource* source = Source())
            if (const auto bounds = source->LocalBounds()) return *bounds;
    return {collider_->center, collider_->size * 0.5f};
}

BodyBuild PhysicsBody::Desired(const Bounds& box) const {
    BodyBuild b;
    if (rigidbody_) {
        b.kind = rigidbody_->isKinematic ? BodyBuild::Kind::Kinematic : BodyBuild::Kind::Dynamic;
        // Bullet treats a mass of 0 as immovable, so a dynamic body keeps a small positive one.
        b.mass = std::max(rigidbody_->mass, 1e-4f);
        b.drag = rigidbody_->drag;
        b.angularDrag = rigidbody_->angularDrag;
    }
    if (collider_ && object_) {
        b.collides = true;
        b.trigger = collider_->IsTrigger();
        // The clamp keeps the bit inside 16 bits: layer 20 counts as 15 and gives 0x8000.
        b.layerBit = uint16_t(1u << std::clamp(collider_->layer, 0, 15));
        b.layerMask = collider_->layerMask;
        // A mirrored object has a negative scale, but half extents must be positive.
        const glm::vec3 scale = glm::abs(object_->transform().LossyScale());
        b.halfExtents = glm::max(box.extents * scale, glm::vec3(kMinHalfExtent));
    }
    return b;
}

void PhysicsBody::RemoveFromWorld() {
    if (!bullet_) return;
    if (btRigidBody* rigid = Rigid()) {
        // The component keeps a dynamic body's motion for the next body; a kinematic body
        // only moved because its transform did, so it hands on none.
        if (rigidbody_) {
            rigidbody_->impl()->velocity = IsDynamic() ? FromBullet(rigid->getLinearVelocity()) : glm::vec3(0.0f);
            rigidbody_->impl()->angularVelocity =
                IsDynamic() ? FromBullet(rigid->getAngularVelocity()) : glm::vec3(0.0f);
        }
        world_.removeRigidBody(rigid);
    } else {
        world_.removeCollisionObject(bullet_.get());
    }
    // The order matters: the world holds a raw pointer to the body and the body one to the shape,
    // so each is released only after its user has let go.
    bullet_.reset();
    shape_.reset();
    parked_ = false;
}

void PhysicsBody::Rebuild(const BodyBuild& build) {
    // Also saves the old body's velocity in the rigidbody component, from where a dynamic
    // successor takes it up below.
    RemoveFromWorld();
    built_ = build;
    if (build.collides) {
        auto box = std::make_unique<btBoxShape>(ToBullet(build.halfExtents));
        SizeBox(*box, build.halfExtents);
        shape_ = std::move(box);
    } else {
        // Bullet needs some shape for inertia and bounds; this small sphere stands in and collides
        // with nothing.
        shape_ = std::make_unique<btSphereShape>(0.05f);
    }

    if (rigidbody_) {
        const bool dynamic = build.kind == BodyBuild::Kind::Dynamic;
        const float mass = dynamic ? build.mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) shape_->calculateLocalInertia(mass, inertia);
        // No motion state is passed: PlaceFromTransform and FinishStep move poses in and out
        // directly.
        auto rigid = std::make_unique<btRigidBody>(mass, nullptr, shape_.get(), inertia);
        if (!dynamic) rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Otherwise adding the body to the world would give it the world's gravity; PrepareStep
        // sets gravity per body instead.
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setDamping(DampingFor(build.drag), DampingFor(build.angularDrag));
        if (dynamic) {
            rigid->setLinearVelocity(ToBullet(rigidbody_->impl()->velocity));
            rigid->setAngularVelocity(ToBullet(rigidbody_->impl()->angularVelocity));
        }
        bullet_ = std::move(rigid);
    } else {
        bullet_ = std::make_unique<btCollisionObject>();
        bullet_->setCollisionShape(shape_.get());
    }
    // Overlaps are still reported, but they push neither body.
    if (build.trigger || !build.collides)
        bullet_->setCollisionFlags(bullet_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    bullet_->setUserPointer(this);
    bullet_->forceActivationState(DISABLE_DEACTIVATION);  // triggers must keep seeing resting bodies
    fresh_ = true;
    // Placed before it is added, because the world computes the body's first bounds from its pose.
    PlaceFromTransform(Box());

    const Filter filter = FilterFor(build);
    if (btRigidBody* rigid = Rigid()) world_.addRigidBody(rigid, filter.group, filter.mask);
    else world_.addCollisionObject(bullet_.get(), filter.group, filter.mask);
}

// Changes the box in place when the half extents are the only difference, so the body keeps its
// velocity and its proxy. Returns false for any other difference, which tells PrepareStep to
// rebuild.
bool PhysicsBody::Resize(const BodyBuild& build) {
    BodyBuild resized = built_;
    resized.halfExtents = build.halfExtents;
    if (!bullet_ || !built_.collides || !(resized == build)) return false;
    built_ = build;
    SizeBox(static_cast<btBoxShape&>(*shape_), build.halfExtents);
    // Inertia depends on the box's size as well as its mass, so it is computed again here.
    if (btRigidBody* rigid = Rigid(); rigid && IsDynamic()) {
        btVector3 inertia(0, 0, 0);
        shape_->calculateLocalInertia(build.mass, inertia);
        rigid->setMassProps(build.mass, inertia);
        rigid->updateInertiaTensor();
    }
    fresh_ = true;
    // Contacts found against the old size are dropped; the next step finds them afresh.
    world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(bullet_->getBroadphaseHandle(),
                                                                          world_.getDispatcher());
    PlaceFromTransform(Box());
    world_.updateSingleAabb(bullet_.get());
    return true;
}

void PhysicsBody::PlaceFromTransform(const Bounds& box) {
    GameObject* object = object_.Get();
    if (!object || !bullet_) return;
    const Transform& t = object->transform();
    const glm::quat rotation = glm::normalize(t.Rotation());
    // Bullet's box is centred on the body's origin, so the body sits at the collider's centre, not
    // at the object's. A centre of y = 0.5 under scale 2 gives an offset of 1: an unrotated object
    // at y = 3 has its body at y = 4.
    centerOffset_ = box.center * t.LossyScale();
    btTransform pose(ToBullet(rotation), ToBullet(t.Position() + rotation * centerOffset_));
    bullet_->setWorldTransform(pose);
    if (IsDynamic()) bullet_->setInterpolationWorldTransform(pose);  // a teleport, not a sweep
    writtenPosition_ = t.Position();
    writtenRotation_ = t.Rotation();
}

void PhysicsBody::PrepareStep(const glm::vec3& gravity) {
    GameObject* object = object_.Get();
    if (!object || !bullet_) return;
    const Bounds box = Box();
    // The cheap resize is tried first; the rebuild runs only when it declines.
    if (const BodyBuild wanted = Desired(box); !(wanted == built_) && !Resize(wanted)) Rebuild(wanted);
    // Read after the rebuild, which sets the flag, and cleared for the next step.
    const bool fresh = std::exchange(fresh_, false);
    const Transform& t = object->transform();
    // An exact comparison works because the recorded values came from these same getters; an
    // untouched transform yields the same bits again.
    const bool moved = t.Position() != writtenPosition_ || t.Rotation() != writtenRotation_;
    if (!IsDynamic()) {
        // The offset check catches a collider whose centre shifted while its object stayed put.
        const bool still = !fresh && !moved && box.center * t.LossyScale() == centerOffset_;
        if (!still) PlaceFromTransform(box);
        // A plain collider that stays as it was sleeps: Bullet neither boxes it again nor tests it
        // against other sleepers, and the contacts it found with them still hold.
        if (!rigidbody_) bullet_->forceActivationState(still ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        return;
    }
    // Set on each step, so a change to useGravity or to the world's gravity takes effect without a
    // rebuild.
    Rigid()->setGravity(ToBullet(rigidbody_->useGravity ? gravity : glm::vec3(0.0f)));
    if (moved) PlaceFromTransform(box);
}

void PhysicsBody::FinishStep() {
    GameObject* object = object_.Get();
    if (!object || !IsDynamic()) return;
    const btTransform& pose = bullet_->getWorldTransform();
    const glm::quat rotation = glm::normalize(FromBullet(pose.getRotation()));
    Transform& t = object->transform();
    t.SetRotation(rotation);
    // Takes the turned centre offset off again: a body at y = 4 with offset 1 puts the unrotated
    // object back at y = 3.
    t.SetPosition(FromBullet(pose.getOrigin()) - rotation * centerOffset_);
    // Read back rather than copied from the pose, since conversion to local values and back may
    // round; the raw pose could look like an outside move at the next PrepareStep.
    writtenPosition_ = t.Position();
    writtenRotation_ = t.Rotation();
}

}  // namespace engine
