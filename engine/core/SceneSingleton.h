#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// Scene singletons: a new one destroys the object of the one before it and takes its place;
// on destruction the slot is cleared only while it still holds the one destroyed.
template <class T>
void ClaimInstance(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) GameObject::Destroy(&instance->gameObject());
    instance = &self;
}

template <class T>
void ReleaseInstance(Ref<T>& instance, const T& self) {
    if (instance.Get() == &self) instance.Reset();
}

// Persistent singletons: the first one stays for the whole run; a later copy destroys its own
// object at once and returns false, and its caller then does nothing else.
template <class T>
bool ClaimPersistentInstance(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        GameObject::Destroy(&self.gameObject());
        return false;
    }
    instance = &self;
    self.gameObject().DontDestroyOnLoad();
    return true;
}

}  // namespace engine
