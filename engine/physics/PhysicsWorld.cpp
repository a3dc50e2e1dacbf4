#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// The engine's installed world.
struct WorldSlot {
    PhysicsWorld* world = nullptr;
};

template <class T>
T* FirstJoined(GameObject& object) {
    return object.FindComponent<T>([](const T& c) { return c.impl()->joined; });
}

// An object's body is the one its physics components point at, those being destroyed included.
PhysicsBody* BodyOf(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (const auto* r = dynamic_cast<const Rigidbody*>(c.get()); r && r->impl()->body) return r->impl()->body;
        if (const auto* b = dynamic_cast<const BoxCollider*>(c.get()); b && b->impl()->body) return b->impl()->body;
    }
    return nullptr;
}

// A trigger body and another body it touches; ordered by ids, so reports go in join order.
struct Touch {
    uint64_t triggerId = 0;
    uint64_t otherId = 0;
    PhysicsBody* trigger = nullptr;  // only valid during the step that found the touch
    PhysicsBody* other = nullptr;
    bool operator<(const Touch& t) const { return std::tie(triggerId, otherId) < std::tie(t.triggerId, t.otherId); }
    bool operator==(const Touch& t) const { return triggerId == t.triggerId && otherId == t.otherId; }
};

// Callbacks may deactivate or destroy anything, this world's bodies included: an enter holds
// only checked references.
struct Enter {
    Ref<GameObject> trigger;
    Ref<BoxCollider> triggerCollider;
    Ref<GameObject> other;
    Ref<BoxCollider> otherCollider;

    bool StillTouching() const {
        return trigger && other && triggerCollider && otherCollider && triggerCollider->IsActiveAndEnabled() &&
               otherCollider->IsActiveAndEnabled();
    }
};

// Any contact point at or inside the surface means the boxes overlap.
bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

// Pairs only what the bodies' kinds and layers allow.
struct ProxyFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return ProxiesMeet(a->m_collisionFilterGroup, a->m_collisionFilterMask, b->m_collisionFilterGroup,
                           b->m_collisionFilterMask);
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {
        world.setForceUpdateAllAabbs(false);  // sleeping and parked bodies keep their boxes
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    Engine& engine;
    Engine::SystemId system = 0;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    ProxyFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Declared after the Bullet world so that bodies leave it before it goes.
    using List = std::vector<std::unique_ptr<PhysicsBody>>;
    List bodies;  // by id, so steps go in join order
    List parked;  // of inactive objects, in the world but touching nothing
    List spare;   // left the world; taken again by the next join
    uint64_t nextId = 1;
    // Sorted and unique; kept between steps (and swapped, not rebuilt) so that steady steps
    // reuse their storage.
    std::vector<Touch> overlaps;  // after the last step
    std::vector<Touch> touching;  // found by this step
    std::vector<Enter> enters;
    std::vector<Ref<Component>> receivers;

    List& ListOf(const PhysicsBody& body) { return body.Parked() ? parked : bodies; }

    // The body's place in its list, or the list's end.
    List::iterator Find(PhysicsBody& body) {
        List& list = ListOf(body);
        if (body.Parked()) return std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == &body; });
        auto it = std::lower_bound(list.begin(), list.end(), body.Id(),
                                   [](const auto& b, uint64_t id) { return b->Id() < id; });
        return it != list.end() && it->get() == &body ? it : list.end();
    }

    void Remove(PhysicsBody& body) {
        List& from = ListOf(body);
        auto it = Find(body);
        if (it == from.end()) return;
        body.Leave();
        spare.push_back(std::move(*it));
        from.erase(it);
    }

    // Out of the steps, its Bullet objects kept for the object's return (pools re-enable often).
    void Park(PhysicsBody& body) {
        if (!body.CanPark()) return Remove(body);
        auto it = Find(body);
        if (it == bodies.end()) return;
        body.Park();
        parked.push_back(std::move(*it));
        bodies.erase(it);
    }

    // Back into the steps under a fresh id, as a new join would be.
    void Unpark(PhysicsBody& body) {
        auto it = Find(body);
        if (it == parked.end()) return;
        body.Renumber(nextId++);
        bodies.push_back(std::move(*it));
        parked.erase(it);
    }

    // A fresh id each time, so that coming back is a new overlap; ids grow, so bodies stay sorted.
    PhysicsBody& Join(GameObject& object) {
        const uint64_t id = nextId++;
        if (spare.empty()) {
            bodies.push_back(std::make_unique<PhysicsBody>(id, object, world));
        } else {
            bodies.push_back(std::move(spare.back()));
            spare.pop_back();
            bodies.back()->Rejoin(id, object);
        }
        return *bodies.back();
    }
};

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(Engine& engine) {
    PhysicsWorld*& slot = engine.services().Get<WorldSlot>().world;
    if (slot) throw std::logic_error("a physics world is already installed");
    UseRecyclingBulletMemory();
    std::unique_ptr<PhysicsWorld> world(new PhysicsWorld(engine));
    slot = world.get();
    PhysicsWorld* raw = world.get();
    world->impl_->system = engine.AddSystem(Phase::Fixed, [raw] { raw->Step(raw->impl_->engine.time().fixedDeltaTime); });
    return world;
}

PhysicsWorld* Engine::physics() { return services_.Get<WorldSlot>().world; }

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    if (!Engine::Exists() || &Engine::Get() != &impl_->engine) return;
    impl_->engine.RemoveSystem(impl_->system);
    if (PhysicsWorld*& slot = impl_->engine.services().Get<WorldSlot>().world; slot == this) slot = nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const glm::vec3& gravity) { impl_->gravity = gravity; }
size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::Refresh(GameObject& object) {
    Rigidbody* rigidbody = FirstJoined<Rigidbody>(object);
    BoxCollider* collider = FirstJoined<BoxCollider>(object);
    PhysicsBody* body = BodyOf(object);
    if (!rigidbody && !collider) {
        if (body && !body->Parked()) impl_->Park(*body);
        return;
    }
    if (!body) body = &impl_->Join(object);
    else if (body->Parked()) impl_->Unpark(*body);
    body->Attach(rigidbody, collider);
}

void PhysicsWorld::Forget(PhysicsBody& body) { impl_->Remove(body); }

void PhysicsWorld::Step(float seconds) {
    for (auto& body : impl_->bodies) body->PrepareStep(impl_->gravity);
    impl_->world.stepSimulation(seconds, 0);
    for (auto& body : impl_->bodies) body->FinishStep();
    ReportTriggerStarts();
}

void PhysicsWorld::ReportTriggerStarts() {
    Impl& m = *impl_;
    m.touching.clear();
    btDispatcher& dispatcher = m.dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        auto* a = static_cast<PhysicsBody*>(manifold.getBody0()->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(manifold.getBody1()->getUserPointer());
        if (!a || !b || (!a->IsTrigger() && !b->IsTrigger()) || !Touching(manifold)) continue;
        if (a->IsTrigger()) m.touching.push_back({a->Id(), b->Id(), a, b});
        if (b->IsTrigger()) m.touching.push_back({b->Id(), a->Id(), b, a});
    }
    std::sort(m.touching.begin(), m.touching.end());
    m.touching.erase(std::unique(m.touching.begin(), m.touching.end()), m.touching.end());

    m.enters.clear();
    auto before = m.overlaps.begin();
    for (const Touch& t : m.touching) {
        before = std::lower_bound(before, m.overlaps.end(), t);
        if (before != m.overlaps.end() && *before == t) continue;
        m.enters.push_back({t.trigger->Object(), t.trigger->Collider(), t.other->Object(), t.other->Collider()});
    }
    std::swap(m.overlaps, m.touching);

    for (const Enter& e : m.enters) {
        if (!e.StillTouching()) continue;
        m.receivers.clear();
        for (const auto& c : e.trigger->Components()) m.receivers.emplace_back(c.get());
        for (const Ref<Component>& receiver : m.receivers) {
            if (!e.StillTouching()) break;
            if (Component* c = receiver.Get(); c && c->IsActiveAndEnabled()) c->OnTriggerEnter(*e.other);
        }
    }
    m.receivers.clear();
    m.enters.clear();
}

}  // namespace engine
