#pragma once
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

// Handlers of one UI event, called in the order they were added. A call works on a snapshot
// that lives outside the element, so that handlers may add handlers, clear them or destroy
// the element while it runs.
template <class... Args>
class Listeners {
public:
    void Add(std::function<void(Args...)> handler) {
        handlers_.push_back(std::make_shared<const Handler>(std::move(handler)));
    }
    void Clear() { handlers_.clear(); }
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        const Snapshot snapshot(handlers_);
        for (const auto& handler : snapshot.handlers)
            if (*handler) (*handler)(args...);
    }

private:
    using Handler = std::function<void(Args...)>;
    using Shared = std::shared_ptr<const Handler>;

    // Borrows a buffer from the engine's free list for listeners of this kind, so a call does not
    // allocate once the list holds as many buffers as calls are nested (UI runs on the main thread).
    struct Snapshot {
        std::vector<Shared> handlers;
        explicit Snapshot(const std::vector<Shared>& from) {
            auto& pool = Pool();
            if (!pool.empty()) {
                handlers = std::move(pool.back());
                pool.pop_back();
            }
            handlers.assign(from.begin(), from.end());
        }
        ~Snapshot() {
            handlers.clear();
            Pool().push_back(std::move(handlers));
        }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        struct Buffers {
            std::vector<std::vector<Shared>> free;
        };
        static std::vector<std::vector<Shared>>& Pool() { return Engine::Get().services().Get<Buffers>().free; }
    };

    std::vector<Shared> handlers_;
};

}  // namespace engine::ui
