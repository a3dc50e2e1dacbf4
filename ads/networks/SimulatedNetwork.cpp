/*
 * Keeps a time-ordered queue of events for each network and raises them when the engine clock
 * reaches them. Once a frame the registry's system calls Advance, which either runs the due events
 * itself or wakes the network's thread to do so. Events run with mutex_ released, so they can call
 * Raise again. The registry ties the networks to one engine: Get rebuilds them when that engine
 * has changed, and Stop empties the old ones.
 */
#include "ads/networks/SimulatedNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

#include <array>

namespace ads::sim {
namespace {

// The ends are exact and draw nothing: a rate of 1 always hits and 0 never does. At 0.25, a drawn
// 0.2 hits and 0.3 misses.
bool Chance(double rate) { return rate >= 1 || (rate > 0 && engine::Random::Value() < rate); }

double EngineNow() {
    return engine::Engine::Exists() ? engine::Engine::Get().time().realtimeSinceStartup : 0;
}

}  // namespace

SimulatedNetwork::SimulatedNetwork(AdsPlatform platform, const NetworkBehaviour& behaviour)
    : platform_(platform), behaviour_(behaviour), now_(EngineNow()) {
    if (behaviour_.networkThread) thread_ = std::thread([this] { RunThread(); });
}

SimulatedNetwork::~SimulatedNetwork() { Stop(); }

void SimulatedNetwork::Raise(double delaySeconds, std::function<void()> event) {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    // The sequence number keeps events due at the same time in calling order and their keys
    // distinct; a negative delay counts as 0. A sleeping thread is not woken here but by the next
    // Advance.
    queue_.emplace(std::make_pair(now_ + std::max(0.0, delaySeconds), sequence_++), std::move(event));
}

bool SimulatedNetwork::DueLocked() const { return !queue_.empty() && queue_.begin()->first.first <= now_; }

void SimulatedNetwork::Advance(double now) {
    std::unique_lock lock(mutex_);
    now_ = now;
    if (stopped_ || !DueLocked()) return;
    if (!behaviour_.networkThread) {
        // An event that raises another with no delay has it run in this same loop: with now_ at
        // 5.0 the new key is 5.0, which is already due.
        while (!stopped_ && DueLocked()) {
            auto event = std::move(queue_.begin()->second);
            queue_.erase(queue_.begin());
            lock.unlock();
            event();
            // Frees the captures while unlocked, since letting go of the last reference to an ad
            // or listener can run code that calls back into this network.
            event = nullptr;
            lock.lock();
        }
        return;
    }
    wake_.notify_one();
    if (behaviour_.lockstep) idle_.wait(lock, [this] { return stopped_ || (!busy_ && !DueLocked()); });
}

void SimulatedNetwork::RunThread() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopped_ || DueLocked(); });
        if (stopped_) return;
        auto event = std::move(queue_.begin()->second);
        queue_.erase(queue_.begin());
        // Set under the same lock as the removal, so Quiet and Pending never see the event as
        // neither queued nor running.
        busy_ = true;
        lock.unlock();
        event();
        event = nullptr;
        lock.lock();
        busy_ = false;
        if (!DueLocked()) idle_.notify_all();
    }
}

void SimulatedNetwork::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
    // Dropping the queued events and the SDK state breaks the cycles through this network.
    std::map<std::pair<double, uint64_t>, std::function<void()>> dropped;
    std::map<std::type_index, std::shared_ptr<void>> droppedShared;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    // Declared after both dropped maps, so this lock is released before their contents are
    // destroyed.
    std::lock_guard lock(sharedMutex_);
    droppedShared.swap(shared_);
}

size_t SimulatedNetwork::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (busy_ ? 1 : 0);
}

bool SimulatedNetwork::Quiet() const {
    std::lock_guard lock(mutex_);
    return !busy_ && !DueLocked();
}

void SimulatedNetwork::Start(std::function<void(bool success)> done) {
    const bool success = !Chance(behaviour_.startFailRate);
    Raise(behaviour_.startDelay, [this, success, done = std::move(done)] {
        // Set before done runs, so a callback that loads an ad at once finds the network started.
        started_ = success;
        if (done) done(success);
    });
}

void SimulatedNetwork::StartNow() { started_ = true; }

double SimulatedNetwork::DrawLoadDelay() const {
    return engine::Random::Range(float(behaviour_.loadDelayMin), float(behaviour_.loadDelayMax));
}

bool SimulatedNetwork::DrawFill() const { return Chance(behaviour_.fillRate); }
bool SimulatedNetwork::DrawShowFail() const { return Chance(behaviour_.showFailRate); }
bool SimulatedNetwork::DrawRewardFail() const { return Chance(behaviour_.rewardFailRate); }

namespace {

struct Registry {
    std::weak_ptr<engine::MainThreadQueue> engineQueue;  // identifies the engine the networks serve
    engine::Engine::SystemId system = 0;
    std::array<std::shared_ptr<SimulatedNetwork>, 5> networks;

    ~Registry() { StopAll(); }

    void StopAll() {
        // Ads hold their network too, so letting go of the pointers may not destroy it; the
        // explicit Stop is what ends the thread.
        for (auto& network : networks)
            if (network) network->Stop();
        networks = {};
    }

    bool ServesCurrentEngine() const {
        // The queue of a destroyed engine fails to lock, so its networks never match a new engine,
        // even one at the same address.
        auto queue = engineQueue.lock();
        return queue && engine::Engine::Exists() && queue == engine::Engine::Get().mainThreadShared();
    }

    void Build() {
        StopAll();
        auto& engine = engine::Engine::Get();
        engineQueue = engine.mainThreadShared();
        const NetworkSettings& settings = CurrentNetworkSettings();
        for (AdsPlatform platform : kAdsPlatforms)
            networks[size_t(platform)] = std::make_shared<SimulatedNetwork>(platform, settings.For(platform));
        system = engine.AddSystem(engine::Phase::Input, [this] {
            const double now = engine::Engine::Get().time().realtimeSinceStartup;
            for (auto& network : networks)
                if (network) network->Advance(now);
        });
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::shared_ptr<SimulatedNetwork> SimulatedNetworks::Get(AdsPlatform platform) {
    Registry& registry = TheRegistry();
    if (!registry.ServesCurrentEngine()) registry.Build();
    return registry.networks.at(size_t(platform));
}

bool SimulatedNetworks::Quiet() {
    const Registry& registry = TheRegistry();
    if (!registry.ServesCurrentEngine()) return true;
    for (const auto& network : registry.networks)
        if (network && !network->Quiet()) return false;
    return true;
}

bool SimulatedNetworks::Idle() {
    const Registry& registry = TheRegistry();
    if (!registry.ServesCurrentEngine()) return true;
    for (const auto& network : registry.networks)
        if (network && network->Pending() > 0) return false;
    return true;
}

void SimulatedNetworks::Reset() {
    Registry& registry = TheRegistry();
    // The system id belongs to the engine that issued it, so it is removed only while that engine
    // is current.
    if (registry.ServesCurrentEngine()) engine::Engine::Get().RemoveSystem(registry.system);
    registry.engineQueue.reset();
    registry.StopAll();
}

}  // namespace ads::sim
