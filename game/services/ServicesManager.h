#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Varnel {

class CoinManager;
class SoundManager;
class ShareManager;
class AdManager;
class DailyRewardManager;
class RewardCoinManager;
class CharacterContainer;
class LeaderboardManager;

// The registry of the services that live for the whole run. The first registry stays; a
// later copy (its scene entered again) destroys itself at once and does nothing else.
class ServicesManager : public engine::Component {
public:
    static engine::Ref<ServicesManager> Instance;

    engine::Ref<Varnel::CoinManager> coinManager;
    engine::Ref<Varnel::SoundManager> soundManager;
    engine::Ref<Varnel::ShareManager> shareManager;
    engine::Ref<Varnel::AdManager> adManager;
    engine::Ref<Varnel::DailyRewardManager> dailyRewardManager;
    engine::Ref<Varnel::RewardCoinManager> rewardCoinManager;
    engine::Ref<Varnel::CharacterContainer> characterContainer;
    engine::Ref<Varnel::LeaderboardManager> leaderboardManager;

    Varnel::CoinManager* CoinManager() const { return coinManager.Get(); }
    Varnel::SoundManager* SoundManager() const { return soundManager.Get(); }
    Varnel::ShareManager* ShareManager() const { return shareManager.Get(); }
    Varnel::AdManager* AdManager() const { return adManager.Get(); }
    Varnel::DailyRewardManager* DailyRewardManager() const { return dailyRewardManager.Get(); }
    Varnel::RewardCoinManager* RewardCoinManager() const { return rewardCoinManager.Get(); }
    Varnel::CharacterContainer* CharacterContainer() const { return characterContainer.Get(); }
    Varnel::LeaderboardManager* LeaderboardManager() const { return leaderboardManager.Get(); }

    // Builds the services object inactive, for the caller to configure and switch on.
    static ServicesManager& CreateObject();

    void OnCreate() override;
};

}  // namespace Varnel
