/*
 * Runs the enable and disable side of a component's lifecycle and ties its routines to it.
 * Enabling leads through OnCreate and OnEnable to the engine's start queue, and disabling stops
 * the routines before OnDisable.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; no callback runs here.
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    Engine& engine = Engine::Get();
    if (enabled) {
        if (!created_) {
            // Set before the callback, so that toggling the component inside OnCreate cannot run
            // OnCreate again.
            created_ = true;
            OnCreate();
        }
        // OnCreate may have disabled or destroyed the component, or a nested call may already have
        // enabled it, so the state is tested afresh.
        if (!destroyed_ && enabled_ && !enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
            if (!destroyed_ && enabledCalled_) engine.Enqueue(this);
        }
    } else if (enabledCalled_) {
        engine.routines().StopAll(this);
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log("Routine couldn't be started because the game object '{}' is inactive",
            owner_ ? owner_->Name() : std::string("?"));
        return {};
    }
    return Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine::Exists()) Engine::Get().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().routines().StopAll(this);
}

namespace {
// The parameters are taken by value so that they live in the coroutine's frame across the wait.
Routine DelayedCall(double seconds, std::function<void()> action) {
    co_await Seconds{seconds};
    if (action) action();
}
}  // namespace

RoutineHandle Component::Invoke(double seconds, std::function<void()> action) {
    return StartRoutine(DelayedCall(seconds, std::move(action)));
}

}  // namespace engine
