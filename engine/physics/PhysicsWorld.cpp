#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

template <class T>
T* FirstJoined(GameObject& object) {
    for (T* c : object.GetComponents<T>())
        if (c->impl()->joined) return c;
    return nullptr;
}

// Any contact point at or inside the surface means the boxes overlap.
bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {}

    Engine& engine;
    Engine::SystemId system = 0;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Declared after the Bullet world so that bodies leave it before it goes.
    std::map<uint64_t, std::unique_ptr<PhysicsBody>> bodies;  // by id, so steps go in join order
    std::unordered_map<const GameObject*, PhysicsBody*> byObject;
    std::set<std::pair<uint64_t, uint64_t>> overlaps;  // (trigger body, other body) after the last step
    uint64_t nextId = 1;

    void Remove(PhysicsBody& body) {
        byObject.erase(body.Object());
        bodies.erase(body.Id());
    }
};

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(Engine& engine) {
    if (current) throw std::logic_error("a physics world is already installed");
    std::unique_ptr<PhysicsWorld> world(new PhysicsWorld(engine));
    current = world.get();
    PhysicsWorld* raw = world.get();
    world->impl_->system = engine.AddSystem(Phase::Fixed, [raw] { raw->Step(raw->impl_->engine.time().fixedDeltaTime); });
    return world;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists() && &Engine::Get() == &impl_->engine) impl_->engine.RemoveSystem(impl_->system);
    if (current == this) current = nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const glm::vec3& gravity) { impl_->gravity = gravity; }
size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::Refresh(GameObject& object) {
    Rigidbody* rigidbody = FirstJoined<Rigidbody>(object);
    BoxCollider* collider = FirstJoined<BoxCollider>(object);
    auto it = impl_->byObject.find(&object);
    if (!rigidbody && !collider) {
        if (it != impl_->byObject.end()) impl_->Remove(*it->second);
        return;
    }
    PhysicsBody* body = it != impl_->byObject.end() ? it->second : nullptr;
    if (!body) {
        const uint64_t id = impl_->nextId++;
        auto owned = std::make_unique<PhysicsBody>(id, object, impl_->world);
        body = owned.get();
        impl_->bodies.emplace(id, std::move(owned));
        impl_->byObject.emplace(&object, body);
    }
    body->Attach(rigidbody, collider);
}

void PhysicsWorld::Forget(PhysicsBody& body) { impl_->Remove(body); }

void PhysicsWorld::Step(float seconds) {
    for (auto& [id, body] : impl_->bodies) body->PrepareStep(impl_->gravity);
    impl_->world.stepSimulation(seconds, 0);
    for (auto& [id, body] : impl_->bodies) body->FinishStep();
    ReportTriggerStarts();
}

void PhysicsWorld::ReportTriggerStarts() {
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<PhysicsBody*, PhysicsBody*>> started;
    auto note = [&](PhysicsBody* trigger, PhysicsBody* other) {
        const std::pair key{trigger->Id(), other->Id()};
        if (now.insert(key).second && !impl_->overlaps.count(key)) started.emplace_back(trigger, other);
    };
    btDispatcher& dispatcher = impl_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<PhysicsBody*>(manifold.getBody0()->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(manifold.getBody1()->getUserPointer());
        if (!a || !b || (!a->IsTrigger() && !b->IsTrigger()) || !Touching(manifold)) continue;
        if (a->IsTrigger()) note(a, b);
        if (b->IsTrigger()) note(b, a);
    }
    impl_->overlaps = std::move(now);
    std::sort(started.begin(), started.end(), [](const auto& x, const auto& y) {
        return std::pair(x.first->Id(), x.second->Id()) < std::pair(y.first->Id(), y.second->Id());
    });

    // Callbacks may deactivate or destroy anything, this world's bodies included: hold only
    // checked references from here on.
    struct Enter {
        Ref<GameObject> trigger;
        Ref<BoxCollider> triggerCollider;
        Ref<GameObject> other;
        Ref<BoxCollider> otherCollider;
    };
    std::vector<Enter> enters;
    enters.reserve(started.size());
    for (const auto& [trigger, other] : started)
        enters.push_back({trigger->Object(), trigger->Collider(), other->Object(), other->Collider()});

    auto stillTouching = [](const Enter& e) {
        return e.trigger && e.other && e.triggerCollider && e.otherCollider &&
               e.triggerCollider->IsActiveAndEnabled() && e.otherCollider->IsActiveAndEnabled();
    };
    for (const Enter& e : enters) {
        if (!stillTouching(e)) continue;
        std::vector<Ref<Component>> receivers;
        for (const auto& c : e.trigger->Components()) receivers.emplace_back(c.get());
        for (const Ref<Component>& receiver : receivers) {
            if (!stillTouching(e)) break;
            if (Component* c = receiver.Get(); c && c->IsActiveAndEnabled()) c->OnTriggerEnter(*e.other);
        }
    }
}

}  // namespace engine
