#pragma once
#include "game/services/CoinManager.h"
#include "game/services/PrefsKey.h"

#include <string>
#include <vector>

namespace Varnel {

// Every key text of the store's key table that is not a named item's own (skins and
// environments take their names as keys, so they must stay clear of these).
inline std::vector<std::string> FixedKeyTexts() {
    std::vector<std::string> keys{std::string(CoinManager::PPK_TOTALCOINS), std::string(PrefsKey::SAVED_LEVEL_PPK),
                                  std::string(PrefsKey::SELECTED_CHARACTER_PPK), std::string(PrefsKey::SAVED_USER_NAME_PPK),
                                  std::string(PrefsKey::SOUND_PPK), std::string(PrefsKey::MUSIC_PPK),
                                  "GreenHandGuide", "LEVELTOPLAY", "lastDay", "goNum"};
    for (int day = 1; day <= 9; ++day)
        for (const char* prefix : {"CLAIMED_DAY_", "TIME_DAY_"}) keys.push_back(prefix + std::to_string(day));
    return keys;
}

}  // namespace Varnel
