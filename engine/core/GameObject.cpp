/*
 * Creates scene objects and keeps their components' callbacks in step with whether the object is
 * active in the hierarchy. Attach handles a component as it is added, RefreshActive a whole
 * subtree when a flag or parent changes. Both run OnCreate once, at the first activation, then
 * OnEnable, then Enqueue. Destruction is handed to the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string name, bool active) : name_(std::move(name)), activeSelf_(active) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent, bool active) {
    Engine& engine = Engine::Get();
    auto owned = std::make_unique<GameObject>(std::move(name), active);
    // Taken before the move below, which leaves owned empty.
    GameObject& object = *owned;
    engine.Register(std::move(owned));
    if (parent) object.transform_.SetParent(parent, false);
    object.RefreshActive();  // a refused parent leaves a root that still needs activating
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Get().DestroyNow(*object);
}

void GameObject::Destroy(Component* component) {
    if (component) Engine::Get().DestroyComponentNow(*component);
}

bool GameObject::IsGone(const Component& c) { return c.destroyed_; }

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent_) {
        Log("DontDestroyOnLoad only works for root objects ('{}')", name_);
        return;
    }
    persistent_ = true;
}

bool GameObject::IsPersistent() const {
    // The flag is read at the root, so a persistent root covers its whole subtree.
    const Transform* t = &transform_;
    while (t->parent_) t = t->parent_;
    return t->owner_.persistent_;
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    c.owner_ = this;
    c.sequence_ = Engine::Get().nextSequence_++;
    components_.push_back(std::move(owned));
    // On an inactive object created_ stays false, and RefreshActive runs OnCreate at the first
    // activation.
    if (destroyed_ || !activeInHierarchy_) return;
    c.created_ = true;
    c.OnCreate();
    if (destroyed_ || c.destroyed_ || !activeInHierarchy_ || !c.enabled_) return;
    // Set before the callback: if OnEnable deactivates the object, the nested RefreshActive sees
    // the flag, clears it and calls OnDisable, and the check below then skips Enqueue.
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.destroyed_ && c.enabledCalled_) Engine::Get().Enqueue(&c);
}

void GameObject::RefreshActive() {
    if (destroyed_) return;
    const Transform* parent = transform_.parent_;
    // An object with activeSelf_ set under an inactive parent stays inactive, returns here and
    // gets no callbacks until the parent turns active.
    const bool now = activeSelf_ && (!parent || parent->owner_.activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& engine = Engine::Get();
    // Walks by index because a callback may add components and reallocate the vector. Those have
    // been through Attach already, so their flags make this loop pass over them.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (destroyed_ || activeInHierarchy_ != now) return;  // a callback changed our state again
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (now) {
            if (!c.created_) {
                c.created_ = true;
                c.OnCreate();
                if (destroyed_ || c.destroyed_ || !activeInHierarchy_) continue;
            }
            if (c.enabled_ && !c.enabledCalled_) {
                c.enabledCalled_ = true;
                c.OnEnable();
                if (!c.destroyed_ && c.enabledCalled_) engine.Enqueue(&c);
            }
        } else {
            engine.routines_.StopAll(&c);
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        if (destroyed_ || activeInHierarchy_ != now) return;
        Transform* child = transform_.children_[i];
        child->owner_.RefreshActive();
        // A child that left (destroyed, re-parented) shifted the rest: walk again, done ones return at once.
        if (i >= transform_.children_.size() || transform_.children_[i] != child) i = size_t(-1);
    }
}

}  // namespace engine
