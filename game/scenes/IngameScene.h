#pragma once
#include <string_view>

namespace engine { class Engine; }

namespace Varnel {

class TemplateFactory;

// The round templates built from the shipped look table; null (logged) when it is refused.
const TemplateFactory* RoundPrefabs();

// Registers "Ingame", built from the shipped level table and round templates.
void RegisterIngameScene(engine::Engine& engine);

// Builds the objects of a round: the run's persistent objects when missing, the pool with the
// templates of the current surface style, the effects, the character, the clean-up volume, the
// camera rig and the round controller with the given level table. A table that breaks a rule
// is refused with a logged message, and no round controller is created: false.
bool BuildIngameScene(std::string_view levelTable, std::string_view fileName);

}  // namespace Varnel
