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

// A maxLevel of this value covers every level from minLevel up (the last range says so).
constexpr int kOpenEndedLevel = 2147483647;

// Parses a level table and checks it against the pillar templates: every level from 1 up is
// covered, every configuration has a FORWARD slot, distance ranges are ordered, enum names are
// known, every gap is shorter than the clean-up volume's reach and every size a configuration
// can draw has a template in every style. On the first broken rule it returns false with
// "<file>: <entry>: <field>: <rule>" in error.
bool LoadRoundSettings(std::string_view text, std::string_view fileName, const std::vector<PillarTypeData>& templates,
                       RoundSettings& out, std::string& error);

// The longest distance between pillar centres a slot, or a whole table, can draw.
int LongestDistance(const PillarConfig& slot);
int LongestDistance(const std::vector<LevelConfig>& configs);
// How far behind the character the shipped clean-up volume switches objects off.
float BuiltInCleanUpReach();

// The level table shipped with the game and its name in messages. Levels grow longer, gaps
// widen, pillars shrink and the road grows faster. The size draw takes the weight farthest from
// a random point, so two weights share the draw evenly.
std::string_view BuiltInLevelTable();
constexpr std::string_view kLevelTableFile = "content/levels/levels.json";

}  // namespace Varnel
