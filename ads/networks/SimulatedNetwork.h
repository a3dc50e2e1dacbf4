#pragma once
#include "ads/networks/NetworkSettings.h"
#include "ads/testads/AdsPlatform.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>

namespace ads::sim {

// What an SDK reports when something fails.
struct Failure {
    int code = 0;
    std::string message;
};

// The back end of one simulated SDK: its behaviour, its start-up and the thread that raises
// its events when they fall due on the engine's unscaled clock. With eventThread "main" the
// events are raised on the main thread, in the frame they fall due.
class SimulatedNetwork {
public:
    SimulatedNetwork(AdsPlatform platform, const NetworkBehaviour& behaviour);
    ~SimulatedNetwork();
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

    AdsPlatform Platform() const { return platform_; }
    const NetworkBehaviour& Behaviour() const { return behaviour_; }

    // Queues `event` to be raised delaySeconds after the current frame's time. Any thread;
    // dropped once the network has stopped.
    void Raise(double delaySeconds, std::function<void()> event);
    // Moves the clock to `now` and raises what has fallen due (main thread, once per frame);
    // with lockstep it returns only after the thread has raised all of it.
    void Advance(double now);
    // Stops and joins the thread and drops every queued event (main thread).
    void Stop();
    size_t Pending() const;
    // Nothing due is waiting to be raised and nothing is being raised (any thread).
    bool Quiet() const;

    // Draws the outcome now and reports it after startDelay (main thread).
    void Start(std::function<void(bool success)> done);
    // Reports a successful start-up at once, on the calling thread.
    void StartNow();
    bool Started() const { return started_; }

    // Load requests the network has received, as its ad server would count them (any thread).
    void CountLoad() { ++loads_; }
    long Loads() const { return loads_; }

    // Draws of the operations, made on the main thread when the operation is called.
    double DrawLoadDelay() const;
    bool DrawFill() const;
    bool DrawShowFail() const;
    bool DrawRewardFail() const;

    // App-wide SDK state of one type, created on first use (thread safe).
    template <class T>
    std::shared_ptr<T> Shared() {
        std::lock_guard lock(sharedMutex_);
        auto& slot = shared_[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }

private:
    bool DueLocked() const;
    void RunThread();

    const AdsPlatform platform_;
    const NetworkBehaviour behaviour_;
    std::atomic<bool> started_{false};
    std::atomic<long> loads_{0};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::pair<double, uint64_t>, std::function<void()>> queue_;
    uint64_t sequence_ = 0;
    double now_ = 0;
    bool busy_ = false;
    bool stopped_ = false;
    std::thread thread_;

    std::mutex sharedMutex_;
    std::map<std::type_index, std::shared_ptr<void>> shared_;
};

// The five networks of the running engine, built from CurrentNetworkSettings() on first use
// and rebuilt when the engine is replaced. Main thread only.
class SimulatedNetworks {
public:
    static std::shared_ptr<SimulatedNetwork> Get(AdsPlatform platform);
    // Stops the networks; the next Get builds fresh ones from the current settings.
    static void Reset();
    // Every network of the running engine is Quiet (true when none has been built).
    static bool Quiet();
    // No network of the running engine has anything queued, due or not: every request made
    // so far has been answered (true when none has been built).
    static bool Idle();
};

}  // namespace ads::sim
