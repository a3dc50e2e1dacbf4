/*
 * Holds at most one full-screen ad and one banner, each with its listener, and counts shows and
 * rewards. Tick runs the countdown and marks the ad completed but leaves it up; Finish and Close
 * remove it through CloseFullScreen. Listeners may call back into the screen, so callbacks leave
 * the slot before they run.
 */
#include "ads/testads/TestAdScreen.h"

#include <utility>

namespace ads {

std::string_view ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "banner";
}

TestAdScreen& TestAdScreen::Get() {
    static TestAdScreen screen;
    return screen;
}

void TestAdScreen::ShowFullScreen(AdsPlatform network, AdKind kind, float seconds, Listener listener) {
    if (fullScreen_) CloseFullScreen();
    // A length of 0 or less becomes 0; such an ad completes at the next Tick.
    fullScreen_ = FullScreenAd{Showing{network, kind, seconds > 0 ? seconds : 0, false}, std::move(listener)};
    ++shows_;
}

void TestAdScreen::ShowBanner(AdsPlatform network, Listener listener) {
    // Replaces the banner already up without telling its listener.
    banner_ = BannerAd{network, std::move(listener)};
    ++shows_;
}

void TestAdScreen::HideBanner(AdsPlatform network) {
    if (banner_ && banner_->network == network) banner_.reset();
}

std::optional<TestAdScreen::Showing> TestAdScreen::FullScreen() const {
    if (!fullScreen_) return std::nullopt;
    return fullScreen_->showing;
}

std::optional<AdsPlatform> TestAdScreen::Banner() const {
    if (!banner_) return std::nullopt;
    return banner_->network;
}

void TestAdScreen::Tick(float seconds) {
    // The completed check limits the reward and the callback to once per ad.
    if (!fullScreen_ || fullScreen_->showing.completed) return;
    Showing& showing = fullScreen_->showing;
    showing.secondsLeft -= seconds;
    if (showing.secondsLeft > 0) return;
    showing.secondsLeft = 0;
    showing.completed = true;
    if (showing.kind == AdKind::Rewarded) ++rewards_;
    if (auto completed = fullScreen_->listener.completed) completed();
}

bool TestAdScreen::Finish() {
    if (!fullScreen_) return false;
    // Overshoots by a second: 12.5 left ticks 13.5, giving -1. The callback may close the ad,
    // hence the second check below.
    if (!fullScreen_->showing.completed) Tick(fullScreen_->showing.secondsLeft + 1);
    if (fullScreen_) CloseFullScreen();
    return true;
}

bool TestAdScreen::Close() {
    if (!fullScreen_) return false;
    CloseFullScreen();
    return true;
}

bool TestAdScreen::Click() {
    // Copies the listener: the click may show or hide ads and so replace the slot.
    if (fullScreen_) {
        if (auto clicked = fullScreen_->listener.clicked) clicked();
        return true;
    }
    if (banner_) {
        if (auto clicked = banner_->listener.clicked) clicked();
        return true;
    }
    return false;
}

void TestAdScreen::Reset() {
    fullScreen_.reset();
    banner_.reset();
    shows_ = rewards_ = 0;
}

void TestAdScreen::CloseFullScreen() {
    // Callers check that the slot is filled. Emptying it first lets the closed callback show the
    // next ad.
    FullScreenAd ad = std::move(*fullScreen_);
    fullScreen_.reset();
    if (ad.listener.closed) ad.listener.closed(ad.showing.completed);
}

}  // namespace ads
