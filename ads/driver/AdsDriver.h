#pragma once

namespace engine { class Engine; }

namespace ads {

// What the driver's rewarded requests heard back.
struct AdsDriverCounts {
    long success = 0;  // success callbacks of `ad request rewarded`
    long noAds = 0;    // no-ads callbacks of `ad request rewarded`
};

// The `ad` script command, the "ads" state field and the test-ad countdown for this engine:
//   ad request rewarded|interstitial|banner|hide   the front's weighted operation
//   ad finish|close|click                          answers the test ad on screen, then frames
//                                                  until its events have been delivered
//   ad wait-started [SECONDS]                      frames until the managers are built and
//                                                  no worker is still loading its first ad
void RegisterAdsDriver(engine::Engine& engine);

AdsDriverCounts& DriverCounts();

}  // namespace ads
