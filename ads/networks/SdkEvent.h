#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace ads::sim {

// An SDK event or delegate: handlers are added (+=) or replaced (=) on the main thread and
// raised on the network's event thread. Raise calls a copy of the list, outside the lock.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent& operator+=(Handler handler) {
        std::lock_guard lock(mutex_);
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }

    SdkEvent& operator=(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.clear();
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }

    void Raise(const Args&... args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const auto& handler : handlers) handler(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace ads::sim
