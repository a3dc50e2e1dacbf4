#pragma once
#include "engine/audio/AudioClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace content {

// The game's synthesised sounds: the effects the sound service plays ("button",
// "collectCoin", "builtBridge", "builtAtCenterBridge", "playerDied", "passedLevel",
// "rewarded", "tick", "unlock") and one looping music track per environment
// ("background_1" … "background_6").
class Sounds {
public:
    // The clip of that name, kept, its samples made when first needed; nullptr (logged) for unknown names.
    static engine::AudioClipPtr Get(std::string_view name);
    static const std::vector<std::string>& Names();
};

}  // namespace content
