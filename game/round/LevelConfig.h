/*
 * Plain data for the level table: a LevelConfig holds the weighted sizes and pillar slots of a
 * range of levels. The member defaults matter, because the table reader keeps them for fields the
 * JSON leaves out.
 */
#pragma once
#include "engine/render/Color.h"
#include "game/round/GameEnums.h"

#include <vector>

namespace Varnel {

// One pillar slot of a course.
struct PillarConfig {
    Varnel::PillarDirection pillarDirection = Varnel::PillarDirection::FORWARD;
    // Equal minimum and maximum are allowed and give exactly that distance; 10 and 15 give 10 to
    // 14.
    int minPillarDistance = 10;
    int maxPillarDistance = 15;  // exclusive

    Varnel::PillarDirection PillarDirection() const { return pillarDirection; }
    int MinPillarDistance() const { return minPillarDistance; }
    int MaxPillarDistance() const { return maxPillarDistance; }
};

// One weighted pillar size.
struct PillarSizeTypeFrequency {
    Varnel::PillarSizeType pillarSizeType = Varnel::PillarSizeType::SMALL;
    // Not a probability: the draw picks the weight farthest from a random point, so a larger value
    // need not appear more often.
    float appearanceFrequency = 0.5f;

    Varnel::PillarSizeType PillarSizeType() const { return pillarSizeType; }
    float AppearanceFrequency() const { return appearanceFrequency; }
};

// One configuration covering the levels minLevel <= L < maxLevel.
struct LevelConfig {
    int minLevel = 0;
    // Exclusive, so the defaults cover levels 0 to 9 and the next range can start at 10.
    int maxLevel = 10;
    engine::Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    int maxCoinsOnOneRoad = 4;
    float minRoadPathScalingSpeed = 70;
    float maxRoadPathScalingSpeed = 120;
    // When empty, SMALL is drawn.
    std::vector<PillarSizeTypeFrequency> listPillarSizeTypeFrequency;
    // The loader demands at least one FORWARD slot here, so an empty list is refused.
    std::vector<PillarConfig> listPillarConfig;
    PillarConfig finishedPillarConfig;  // authored only; the finish pillar takes the last slot's values

    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    const engine::Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const engine::Color& color) { backgroundColor = color; }
    int MaxCoinsOnOneRoad() const { return maxCoinsOnOneRoad; }
    float MinRoadPathScalingSpeed() const { return minRoadPathScalingSpeed; }
    float MaxRoadPathScaleSpeed() const { return maxRoadPathScalingSpeed; }
    const std::vector<PillarSizeTypeFrequency>& ListPillarSizeTypeFrequency() const { return listPillarSizeTypeFrequency; }
    const std::vector<PillarConfig>& ListPillarConfig() const { return listPillarConfig; }
    const PillarConfig& FinishedPillarConfig() const { return finishedPillarConfig; }
};

}  // namespace Varnel
