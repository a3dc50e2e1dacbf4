#pragma once
#include "ads/testads/AdsPlatform.h"

#include <functional>
#include <optional>

namespace ads {

enum class AdKind { Banner, Interstitial, Rewarded };

std::string_view ToString(AdKind kind);

// The visible stand-in for a network's ad. A full-screen ad (interstitial or rewarded video)
// covers the game with the network and kind named, a countdown and a close button; a banner
// is a strip at the bottom. The simulated networks show and hide it; the player (or the
// `ad finish|close|click` script commands) answers through the listener. Main thread only.
class TestAdScreen {
public:
    struct Listener {
        std::function<void()> completed;            // the countdown ran out (video watched)
        std::function<void(bool completed)> closed;  // the ad left the screen
        std::function<void()> clicked;
    };

    struct Showing {
        AdsPlatform network = AdsPlatform::None;
        AdKind kind = AdKind::Interstitial;
        float secondsLeft = 0;
        bool completed = false;
    };

    static TestAdScreen& Get();

    // Covers the screen; a full-screen ad already up is closed (not completed) first.
    void ShowFullScreen(AdsPlatform network, AdKind kind, float seconds, Listener listener);
    void ShowBanner(AdsPlatform network, Listener listener);
    void HideBanner(AdsPlatform network);  // only the banner of that network

    std::optional<Showing> FullScreen() const;
    std::optional<AdsPlatform> Banner() const;
    long Shows() const { return shows_; }      // ads put on screen, full-screen and banners
    long Rewards() const { return rewards_; }  // rewarded videos watched to their end

    // Advances the countdown by game seconds; called once per frame by the engine hook.
    void Tick(float seconds);
    // Plays the full-screen ad to its end, then closes it. False when none is up.
    bool Finish();
    bool Close();  // closes the full-screen ad early
    bool Click();  // clicks the full-screen ad, else the banner
    void Reset();  // forgets ads and counts without calling listeners (tests, shutdown)

private:
    struct FullScreenAd { Showing showing; Listener listener; };
    struct BannerAd { AdsPlatform network; Listener listener; };
    void CloseFullScreen();
    std::optional<FullScreenAd> fullScreen_;
    std::optional<BannerAd> banner_;
    long shows_ = 0;
    long rewards_ = 0;
};

}  // namespace ads
