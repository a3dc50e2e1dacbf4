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
    // The same for handlers with arguments; the arguments are copied into the posted work.
    template <class... Args>
    std::function<void(Args...)> BindArgs(std::function<void(Args...)> work) const {
        return [queue = queue_, alive = std::weak_ptr<int>(alive_), work = std::move(work)](Args... args) {
            Post(*queue, alive, [work, args...] { work(args...); });
        };
    }
    // BindArgs<A, B>(lambda): the argument types named, the handler any callable.
    template <class... Args, class F>
        requires(sizeof...(Args) > 0)
    std::function<void(Args...)> BindArgs(F work) const {
        return BindArgs(std::function<void(Args...)>(std::move(work)));
    }
    // A callable for callers already on the main thread (the Meta handlers, the Pangle
    // controllers): runs `work` at once, unless the relay's owner is gone.
    std::function<void()> Guard(std::function<void()> work) const;

private:
    static void Post(engine::MainThreadQueue& queue, std::weak_ptr<int> alive, std::function<void()> work);
    std::shared_ptr<int> alive_;
    std::shared_ptr<engine::MainThreadQueue> queue_;  // kept so other threads never ask the engine
};

}  // namespace ads
