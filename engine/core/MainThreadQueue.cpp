/*
 * Collects work under a lock and runs it in posting order on the thread that calls Drain.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the work runs without the lock and may itself call Post without
        // deadlock.
        running_.swap(pending_);
    }
    const size_t n = running_.size();
    for (auto& work : running_)
        if (work) work();
    running_.clear();
    return n;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
