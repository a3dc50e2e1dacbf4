#pragma once
#include <functional>
#include <vector>

namespace engine::ui {

// Handlers of one UI event, called in the order they were added. A call works on a copy,
// so that handlers may add handlers or destroy the element while it runs.
template <class... Args>
class Listeners {
public:
    void Add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        const auto handlers = handlers_;
        for (const auto& handler : handlers)
            if (handler) handler(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace engine::ui
