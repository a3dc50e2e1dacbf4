#pragma once
#include "engine/audio/AudioClip.h"

#include <string_view>
#include <vector>

namespace content::sounds {

// How one named clip is made.
struct Recipe {
    std::string_view name;
    engine::AudioClipPtr (*make)(std::string_view name);
};

const std::vector<Recipe>& EffectRecipes();
const std::vector<Recipe>& MusicRecipes();

}  // namespace content::sounds
