#pragma once
#include "game/round/LevelConfig.h"
#include "game/round/PillarTypeData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Varnel {

// The round controller's authored values: its scene settings and the level table.
struct RoundSettings {
    int testingLevel = 0;
    float reviveWaitTime = 5;
    float roadPlacingSpeed = 300;
    float platformMovingUpSpeed = 50;
    std::vector<LevelConfig> listLevelConfig;
};

// The last level range may leave out maxLevel: it then covers every level from minLevel up.
constexpr int kOpenEndedLevel = 2147483647;

// Parses a level table and checks it against the pillar templates: every level from 1 up is
// covered, every configuration has a FORWARD slot, distance ranges are ordered, enum names are
// known and every size a configuration can draw has a template in every style. On the first
// broken rule it returns false with "<file>: <entry>: <field>: <rule>" in error.
bool LoadRoundSettings(std::string_view text, std::string_view fileName, const std::vector<PillarTypeData>& templates,
                       RoundSettings& out, std::string& error);

// The level table shipped with the game and its name in messages. Levels grow longer, gaps
// widen, pillars shrink and the road grows faster. The size draw takes the weight farthest from
// a random point, so two weights share the draw evenly.
std::string_view BuiltInLevelTable();
constexpr std::string_view kLevelTableFile = "content/levels/levels.json";

}  // namespace Varnel
