#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace Varnel {

enum class RewardedAdType : int32_t { UNITY = 0, ADMOB = 1 };

// The game template's ad manager. It answers whether a rewarded offer (revive, double coins)
// is shown, from its configured list alone; no network is asked.
class AdManager : public engine::Component {
public:
    std::vector<RewardedAdType> listRewardedAdType;

    // True exactly when the list reaches a UNITY entry; Google's template path never is ready.
    bool IsRewardedVideoAdReady();
    RewardedAdType ReadyAdType() const { return readyAdType_; }

private:
    RewardedAdType readyAdType_ = RewardedAdType::UNITY;
};

}  // namespace Varnel
