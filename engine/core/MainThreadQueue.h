#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread once per frame (before the updates).
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far; work posted while draining runs in the next drain.
    size_t Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
