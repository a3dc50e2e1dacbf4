#pragma once
#include "ads/networks/SimulatedNetwork.h"
#include "ads/testads/TestAdScreen.h"

#include <memory>
#include <mutex>
#include <string>

namespace ads::sim {

enum class AdState { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };

// One ad of a simulated SDK. It loads with the network's latency and fill rate, shows on the
// test-ad screen, and raises what happens through the On… hooks on the network's event
// thread; each SDK maps the hooks to its own events.
class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
public:
    static constexpr int kRewardAmount = 10;
    static constexpr const char* kRewardName = "coins";
    static const Failure kNoFill, kNotStarted, kNotReady, kShowFailed, kRewardRefused;

    SimulatedAd(AdsPlatform platform, AdKind kind, std::string unit);
    virtual ~SimulatedAd();
    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

    const std::string& Unit() const { return unit_; }
    AdKind Kind() const { return kind_; }
    AdState State() const;   // any thread
    bool IsLoaded() const { return State() == AdState::Loaded; }
    bool NetworkStarted() const { return network_->Started(); }

    // Main thread. Load starts over (an earlier load's result is never raised). Show puts a
    // loaded ad on the screen and answers false when none is loaded. Hide takes a banner off
    // the screen, still loaded. Destroy drops the ad: once it returns, nothing of it is raised.
    void Load();
    bool Show();
    void Hide();
    void Destroy();

protected:
    // Raised on the network's event thread.
    virtual void OnLoaded() {}
    virtual void OnLoadFailed([[maybe_unused]] const Failure& failure) {}
    virtual void OnShown() {}
    virtual void OnShowFailed([[maybe_unused]] const Failure& failure) {}
    virtual void OnClicked() {}
    virtual void OnRewarded() {}  // a rewarded video played to its end
    virtual void OnRewardFailed([[maybe_unused]] const Failure& failure) {}
    virtual void OnClosed([[maybe_unused]] bool watched) {}

    // Raises `hook` on the event thread unless the ad has been destroyed by then.
    void RaiseLater(std::function<void(SimulatedAd&)> hook, double delaySeconds = 0);

private:
    void FinishLoad(uint64_t generation, bool filled);
    void Completed();
    void Closed(bool watched);
    TestAdScreen::Listener ScreenListener();

    const AdsPlatform platform_;
    const AdKind kind_;
    const std::string unit_;
    const std::shared_ptr<SimulatedNetwork> network_;
    // Held while a hook runs, so Load and Destroy never slip in between a hook's check and its
    // raise; recursive because a hook raised on the main thread may reach Load again.
    std::recursive_mutex raising_;
    mutable std::mutex mutex_;
    AdState state_ = AdState::Idle;
    uint64_t generation_ = 0;
    bool bannerOnScreen_ = false;  // main thread
};

}  // namespace ads::sim
