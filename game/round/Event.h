#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Varnel {

// A multicast event: handlers are added and removed by the id Add returns. Raising calls the
// handlers present when it starts; a handler removed meanwhile is skipped.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler handler) {
        const Id id = nextId_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(Id id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->id == id) { handlers_.erase(it); return; }
    }
    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const Entry& entry : snapshot)
            if (Contains(entry.id) && entry.handler) entry.handler(args...);
    }
    bool Contains(Id id) const {
        for (const Entry& entry : handlers_)
            if (entry.id == id) return true;
        return false;
    }
    size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    struct Entry { Id id; Handler handler; };
    std::vector<Entry> handlers_;
    Id nextId_ = 1;
};

}  // namespace Varnel
