/*
 * Queues work for the main thread and drops it once the relay is destroyed. The relay holds the
 * strong reference to the alive_ token and its callables only weak ones, so its destruction
 * disables them all.
 */
#include "ads/mediation/MainThreadRelay.h"

#include "engine/core/Engine.h"

namespace ads {

void MainThreadRelay::Post(engine::MainThreadQueue& queue, std::weak_ptr<int> alive, std::function<void()> work) {
    queue.Post([alive = std::move(alive), work = std::move(work)] {
        // Tested when the work runs, not when posted, so work already queued is dropped too.
        if (alive.lock() && work) work();
    });
}

MainThreadRelay::MainThreadRelay()
    : alive_(std::make_shared<int>(0)), queue_(engine::Engine::Get().mainThreadShared()) {}

MainThreadRelay::~MainThreadRelay() = default;

void MainThreadRelay::Post(std::function<void()> work) const {
    Post(*queue_, alive_, std::move(work));
}

std::function<void()> MainThreadRelay::Bind(std::function<void()> work) const {
    // Holds no pointer to the relay: the callable may outlive it on a network thread.
    return [queue = queue_, alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
        Post(*queue, alive, work);
    };
}

std::function<void()> MainThreadRelay::Guard(std::function<void()> work) const {
    return [alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
        if (alive.lock() && work) work();
    };
}

}  // namespace ads
