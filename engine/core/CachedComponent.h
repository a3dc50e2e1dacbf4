#pragma once
#include "engine/core/GameObject.h"

#include <cstddef>

namespace engine {

// The first component of type T on an object, looked up again only when the object's list of
// components has changed or the one found is gone, so that per-step code does not search and cast.
// T may be an interface that components implement (BoundsSource).
template <class T>
class CachedComponent {
public:
    T* Get(const GameObject& object) const {
        const auto& components = object.Components();
        Component* last = components.empty() ? nullptr : components.back().get();
        // Any addition changes the last component; a removal changes the count or the last one.
        if (components.size() != seen_ || last_.Get() != last || (found_ && !owner_.Get())) {
            found_ = object.GetComponent<T>();
            owner_ = dynamic_cast<Component*>(found_);
            last_ = last;
            seen_ = components.size();
        }
        return found_;
    }

private:
    mutable T* found_ = nullptr;
    mutable Ref<Component> owner_;
    mutable Ref<Component> last_;
    mutable size_t seen_ = 0;
};

}  // namespace engine
