/*
 * Finds a sound's recipe by name and hands out one shared clip per name. Get keeps the clips it
 * has made, while Names lists the recipes without making any clip.
 */
#include "content/sounds/Sounds.h"

#include "content/sounds/Recipes.h"
#include "engine/core/Log.h"

#include <map>

namespace content {
namespace {

// Effects are searched before music, so an effect would win a shared name. The pointer stays valid
// because both lists are static.
const sounds::Recipe* Find(std::string_view name) {
    for (const auto* recipes : {&sounds::EffectRecipes(), &sounds::MusicRecipes()})
        for (const sounds::Recipe& r : *recipes)
            if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

engine::AudioClipPtr Sounds::Get(std::string_view name) {
    static std::map<std::string, engine::AudioClipPtr, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    const sounds::Recipe* recipe = Find(name);
    // A failed lookup is not remembered, so each request for an unknown name searches and logs
    // again.
    if (!recipe) {
        engine::Log("no sound named '{}'", name);
        return nullptr;
    }
    // Made when first played: a run hears few of the clips, and the music loops take tens of ms each.
    auto clip = engine::AudioClip::Deferred(std::string(name), recipe->sampleRate, 1, recipe->make);
    return made.emplace(std::string(name), std::move(clip)).first->second;
}

const std::vector<std::string>& Sounds::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto* recipes : {&sounds::EffectRecipes(), &sounds::MusicRecipes()})
            for (const sounds::Recipe& r : *recipes) all.emplace_back(r.name);
        return all;
    }();
    return names;
}

}  // namespace content
