#pragma once
#include <functional>
#include <memory>

namespace engine { class MainThreadQueue; }

namespace ads {

// Moves network events onto the main thread: Post may be called from any thread and the
// work runs in the engine's next queue drain, unless the relay's owner is gone by then.
// Create, destroy and drain on the main thread.
class MainThreadRelay {
public:
    MainThreadRelay();
    ~MainThreadRelay();
    MainThreadRelay(const MainThreadRelay&) = delete;
    MainThreadRelay& operator=(const MainThreadRelay&) = delete;

    void Post(std::function<void()> work) const;
    // A callable that posts `work` through this relay when called (for SDK listeners).
    std::function<void()> Bind(std::function<void()> work) const;

private:
    std::shared_ptr<int> alive_;
    std::shared_ptr<engine::MainThreadQueue> queue_;  // kept so other threads never ask the engine
};

}  // namespace ads
