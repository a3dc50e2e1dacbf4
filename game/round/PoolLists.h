#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace Varnel {

// The lists behind the round's pools. A copy is idle exactly when it is not active in the
// hierarchy; nothing is ever removed from a list.

// The first idle copy that matches, or null.
template <class T, class Match>
T* FindIdle(const std::vector<engine::Ref<T>>& list, Match matches) {
    for (const auto& ref : list)
        if (T* item = ref.Get(); item && !item->gameObject().ActiveInHierarchy() && matches(*item)) return item;
    return nullptr;
}

template <class T>
T* FindIdle(const std::vector<engine::Ref<T>>& list) {
    return FindIdle(list, [](const T&) { return true; });
}

// A fresh copy of a template, switched off and unrotated at the origin.
template <class T>
T& MakeCopy(const std::function<T&()>& create) {
    T& copy = create();
    copy.gameObject().SetActive(false);
    copy.transform().SetPosition(glm::vec3(0.0f));
    copy.transform().SetRotation(glm::quat(1, 0, 0, 0));
    return copy;
}

// MakeCopy, appended to the list.
template <class T>
T& AddCopy(std::vector<engine::Ref<T>>& list, const std::function<T&()>& create) {
    T& copy = MakeCopy(create);
    list.emplace_back(copy);
    return copy;
}

}  // namespace Varnel
