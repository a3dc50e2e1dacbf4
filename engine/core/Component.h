#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a game object, driven by the engine's lifecycle:
// OnCreate (first time the object is active), OnEnable, OnStart (once, before the first
// update), OnUpdate, OnLateUpdate, OnDisable, OnDestroy, OnTriggerEnter.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // Lower values start, update and late-update first; equal values keep creation order.
    virtual int ExecutionOrder() const { return 0; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active and enabled: the component receives updates.
    bool IsActiveAndEnabled() const;

    // Starts a routine on this component; it runs at once up to its first wait. Logged and
    // ignored when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Runs action after `seconds` of game time (as a routine of this component).
    RoutineHandle Invoke(double seconds, std::function<void()> action);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter([[maybe_unused]] GameObject& other) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

}  // namespace engine
