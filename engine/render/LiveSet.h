#pragma once
#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind, kept by the components themselves (added in OnEnable,
// removed in OnDisable), so that per-frame systems walk them without searching or allocating.
// Each engine keeps its own sets.
template <class T>
class LiveSet {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    struct Members {
        std::vector<T*> items;
    };
    static std::vector<T*>& Items() { return Engine::Get().services().Get<Members>().items; }
};

}  // namespace engine
