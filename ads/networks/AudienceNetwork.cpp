/*
 * Ties the simulated Audience Network classes to the FaceBook entry of SimulatedNetworks. Start-up
 * goes straight to that network, and the ad constructors fix the platform and ad kind that the
 * shared base works with. Validity is worked out from the ad's current state at the moment of
 * asking, so nothing here has to be kept in step.
 */
#include "ads/networks/AudienceNetwork.h"

namespace ads::sim::meta {

// StartNow is given no completion callback, so a caller learns the outcome by asking IsInitialized
// afterwards.
void AudienceNetworkAds::Initialize() { SimulatedNetworks::Get(AdsPlatform::FaceBook)->StartNow(); }

bool AudienceNetworkAds::IsInitialized() { return SimulatedNetworks::Get(AdsPlatform::FaceBook)->Started(); }

bool MetaAd::IsValid() const {
    const AdState state = State();
    // A banner on screen is still a valid view; a shown full-screen ad is used up.
    return state == AdState::Loaded || (Kind() == AdKind::Banner && state == AdState::Showing);
}

std::shared_ptr<AdView> AdView::Create(const std::string& placementId, AdSize size) {
    return std::make_shared<AdView>(placementId, size);
}

AdView::AdView(const std::string& placementId, AdSize size)
    : MetaAd(AdsPlatform::FaceBook, AdKind::Banner, placementId), size(size) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string& placementId) {
    return std::make_shared<InterstitialAd>(placementId);
}

InterstitialAd::InterstitialAd(const std::string& placementId)
    : MetaAd(AdsPlatform::FaceBook, AdKind::Interstitial, placementId) {}

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::Create(const std::string& placementId) {
    return std::make_shared<RewardedVideoAd>(placementId);
}

RewardedVideoAd::RewardedVideoAd(const std::string& placementId)
    : MetaAd(AdsPlatform::FaceBook, AdKind::Rewarded, placementId) {}

}  // namespace ads::sim::meta
