/*
 * Starts the simulated Pangle network and builds the ad objects that run on it. Init has to
 * succeed before ads are loaded, since a load made on a network that has not started is answered
 * with a failure. Each Create returns a shared_ptr, which the base class needs to keep an ad alive
 * while an event for it is queued.
 */
#include "ads/networks/PangleSdk.h"

namespace ads::sim::pangle {
namespace {
constexpr int kInitFailedCode = 4000;
}  // namespace

void PAGSdk::Init([[maybe_unused]] const PAGConfig& config, std::function<void(bool, int, std::string)> callback) {
    // Runs later as a network event; the network has stored the outcome by then, so IsInitSuccess
    // called inside the callback agrees with it.
    SimulatedNetworks::Get(AdsPlatform::Pangle)->Start([callback = std::move(callback)](bool success) {
        if (!callback) return;
        if (success) callback(true, 0, "success");
        else callback(false, kInitFailedCode, "init failed");
    });
}

bool PAGSdk::IsInitSuccess() { return SimulatedNetworks::Get(AdsPlatform::Pangle)->Started(); }

std::shared_ptr<PAGBannerAd> PAGBannerAd::Create(const std::string& slotId) {
    return std::make_shared<PAGBannerAd>(slotId);
}

PAGBannerAd::PAGBannerAd(const std::string& slotId) : SimulatedAd(AdsPlatform::Pangle, AdKind::Banner, slotId) {}

void PAGBannerAd::LoadAd(const PAGBannerRequest& request) {
    position_ = request.position;
    Load();
}

std::shared_ptr<PAGInterstitialAd> PAGInterstitialAd::Create(const std::string& slotId) {
    return std::make_shared<PAGInterstitialAd>(slotId);
}

PAGInterstitialAd::PAGInterstitialAd(const std::string& slotId)
    : SimulatedAd(AdsPlatform::Pangle, AdKind::Interstitial, slotId) {}

std::shared_ptr<PAGRewardedAd> PAGRewardedAd::Create(const std::string& slotId) {
    return std::make_shared<PAGRewardedAd>(slotId);
}

PAGRewardedAd::PAGRewardedAd(const std::string& slotId) : SimulatedAd(AdsPlatform::Pangle, AdKind::Rewarded, slotId) {}

}  // namespace ads::sim::pangle
