#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event: handlers are added and removed by the id Add returns. Raising calls the
// handlers present when it starts; a handler removed meanwhile is skipped. The event must
// outlive its raises.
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
        // The outermost raise reuses one buffer; a raise from inside a handler copies for itself.
        if (raising_ > 0) {
            const std::vector<Entry> copy = handlers_;
            Call(copy, args...);
            return;
        }
        ++raising_;
        struct Unwind {
            const Event& event;
            ~Unwind() { event.snapshot_.clear(); --event.raising_; }
        } unwind{*this};
        snapshot_.assign(handlers_.begin(), handlers_.end());
        Call(snapshot_, args...);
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
    void Call(const std::vector<Entry>& entries, Args... args) const {
        for (const Entry& entry : entries)
            if (Contains(entry.id) && entry.handler) entry.handler(args...);
    }

    std::vector<Entry> handlers_;
    mutable std::vector<Entry> snapshot_;
    mutable int raising_ = 0;
    Id nextId_ = 1;
};

}  // namespace engine
