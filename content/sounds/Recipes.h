#pragma once
#include <string_view>
#include <vector>

namespace content::sounds {

// How one named mono clip is made.
struct Recipe {
    std::string_view name;
    int sampleRate;
    std::vector<float> (*make)();
};

const std::vector<Recipe>& EffectRecipes();
const std::vector<Recipe>& MusicRecipes();

}  // namespace content::sounds
