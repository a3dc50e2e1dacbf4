/*
 * Takes one ad through loading, showing and closing, and queues each outcome on its network to be
 * passed to a hook. State changes are made under mutex_, while raising_ is held around hooks;
 * where both are needed, raising_ is taken first. Screen callbacks come back through
 * ScreenListener, which turns them into hook calls. Hooks run with mutex_ free, so a handler may
 * ask for State or load again.
 */
#include "ads/networks/SimulatedAd.h"

#include "engine/core/Engine.h"

namespace ads::sim {

const Failure SimulatedAd::kNoFill{3, "No fill."};
const Failure SimulatedAd::kNotStarted{1, "The SDK has not been initialised."};
const Failure SimulatedAd::kNotReady{5, "No ad has been loaded."};
const Failure SimulatedAd::kShowFailed{4, "The ad failed to play."};
const Failure SimulatedAd::kRewardRefused{6, "The reward could not be verified."};

SimulatedAd::SimulatedAd(AdsPlatform platform, AdKind kind, std::string unit)
    : platform_(platform), kind_(kind), unit_(std::move(unit)), network_(SimulatedNetworks::Get(platform)) {}

SimulatedAd::~SimulatedAd() = default;

AdState SimulatedAd::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

// The captured self keeps the ad alive until the event has run. The Destroyed check is made when
// the event falls due, under raising_, so an ad destroyed in the meantime stays silent.
void SimulatedAd::RaiseLater(std::function<void(SimulatedAd&)> hook, double delaySeconds) {
    network_->Raise(delaySeconds, [self = shared_from_this(), hook = std::move(hook)] {
        std::lock_guard raising(self->raising_);
        if (self->State() != AdState::Destroyed) hook(*self);
    });
}

void SimulatedAd::Load() {
    uint64_t generation;
    {
        std::lock_guard raising(raising_);
        std::lock_guard lock(mutex_);
        if (state_ == AdState::Destroyed) return;
        state_ = AdState::Loading;
        // Marks this attempt: if a second Load moves the count from 1 to 2 before the first result
        // arrives, FinishLoad compares 1 with 2 and drops it.
        generation = ++generation_;
    }
    network_->CountLoad();
    // The state is already Loading, so Hide only clears the screen and does not set it back to
    // Loaded.
    if (bannerOnScreen_) Hide();
    if (!network_->Started()) {
        RaiseLater([generation](SimulatedAd& ad) { ad.FinishLoad(generation, false); });
        return;
    }
    const double delay = network_->DrawLoadDelay();
    const bool filled = network_->DrawFill();
    RaiseLater([generation, filled](SimulatedAd& ad) { ad.FinishLoad(generation, filled); }, delay);
}

void SimulatedAd::FinishLoad(uint64_t generation, bool filled) {
    std::lock_guard raising(raising_);
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_ || state_ != AdState::Loading) return;
        state_ = filled ? AdState::Loaded : AdState::Failed;
    }
    if (filled) OnLoaded();
    else OnLoadFailed(network_->Started() ? kNoFill : kNotStarted);
}

bool SimulatedAd::Show() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != AdState::Loaded) return false;
        state_ = network_->DrawShowFail() ? AdState::Used : AdState::Showing;
        if (state_ == AdState::Used) {
            // A failed playback still counts as a show: the ad is used up, true is returned and
            // the failure arrives through the hook, so callers must not report one of their own.
            RaiseLater([](SimulatedAd& ad) { ad.OnShowFailed(kShowFailed); });
            return true;
        }
    }
    auto& screen = TestAdScreen::Get();
    if (kind_ == AdKind::Banner) {
        bannerOnScreen_ = true;
        screen.ShowBanner(platform_, ScreenListener());
    } else {
        screen.ShowFullScreen(platform_, kind_, float(network_->Behaviour().videoLength), ScreenListener());
    }
    RaiseLater([](SimulatedAd& ad) { ad.OnShown(); });
    return true;
}

TestAdScreen::Listener SimulatedAd::ScreenListener() {
    // The screen keeps the ad alive while it is up, even when its owner has dropped it.
    auto self = shared_from_this();
    TestAdScreen::Listener listener;
    listener.clicked = [self] {
        // Queued before Close, so the click comes ahead of whatever closing the screen queues.
        self->RaiseLater([](SimulatedAd& ad) { ad.OnClicked(); });
        // A click takes the player to the advertiser: a full-screen ad leaves the screen.
        if (self->kind_ != AdKind::Banner) TestAdScreen::Get().Close();
    };
    if (kind_ != AdKind::Banner) {
        listener.completed = [self] { self->Completed(); };
        listener.closed = [self](bool watched) { self->Closed(watched); };
    }
    return listener;
}

void SimulatedAd::Completed() {
    if (kind_ != AdKind::Rewarded) return;
    if (network_->DrawRewardFail()) RaiseLater([](SimulatedAd& ad) { ad.OnRewardFailed(kRewardRefused); });
    else RaiseLater([](SimulatedAd& ad) { ad.OnRewarded(); });
}

void SimulatedAd::Closed(bool watched) {
    {
        std::lock_guard lock(mutex_);
        // Only a showing ad becomes Used; a Load or Destroy made meanwhile has set a newer state
        // that must stand.
        if (state_ == AdState::Showing) state_ = AdState::Used;
    }
    RaiseLater([watched](SimulatedAd& ad) { ad.OnClosed(watched); });
}

void SimulatedAd::Hide() {
    {
        std::lock_guard lock(mutex_);
        if (state_ == AdState::Showing) state_ = AdState::Loaded;
    }
    if (!bannerOnScreen_) return;
    bannerOnScreen_ = false;
    // Static teardown at exit may reach here after the screen is gone.
    if (engine::Engine::Exists()) TestAdScreen::Get().HideBanner(platform_);
}

void SimulatedAd::Destroy() {
    Hide();
    // Waits for a hook running on the event thread to finish; called from inside a hook on the
    // same thread, the recursive lock lets it through.
    std::lock_guard raising(raising_);
    std::lock_guard lock(mutex_);
    state_ = AdState::Destroyed;
    ++generation_;
}

}  // namespace ads::sim
