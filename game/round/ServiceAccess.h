#pragma once
#include "game/services/ServicesManager.h"

namespace Varnel {

// The run's services as the round pieces reach them; null while the registry or the service is missing.
inline Varnel::SoundManager* Sound() {
    return ServicesManager::Instance ? ServicesManager::Instance->SoundManager() : nullptr;
}
inline Varnel::CoinManager* Wallet() {
    return ServicesManager::Instance ? ServicesManager::Instance->CoinManager() : nullptr;
}
inline Varnel::ShareManager* Share() {
    return ServicesManager::Instance ? ServicesManager::Instance->ShareManager() : nullptr;
}
inline Varnel::AdManager* Ads() {
    return ServicesManager::Instance ? ServicesManager::Instance->AdManager() : nullptr;
}
inline Varnel::CharacterContainer* Skins() {
    return ServicesManager::Instance ? ServicesManager::Instance->CharacterContainer() : nullptr;
}

}  // namespace Varnel
