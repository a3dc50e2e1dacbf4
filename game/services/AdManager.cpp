#include "game/services/AdManager.h"

namespace Varnel {

bool AdManager::IsRewardedVideoAdReady() {
    for (RewardedAdType type : listRewardedAdType) {
        if (type == RewardedAdType::UNITY) {
            readyAdType_ = RewardedAdType::UNITY;
            return true;
        }
    }
    return false;
}

}  // namespace Varnel
