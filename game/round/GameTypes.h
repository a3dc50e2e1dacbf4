#pragma once
#include "engine/render/Color.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Varnel {

class PillarController;

// The numbers matter: size types convert into one another by number.
enum class IngameState : int32_t { Ingame_Playing = 0, Ingame_Revive = 1, Ingame_GameOver = 2, Ingame_CompletedLevel = 3 };
enum class PlayerState : int32_t { Player_Prepare = 0, Player_Living = 1, Player_Died = 2, Player_CompletedLevel = 3 };
enum class ItemType : int32_t { COIN = 0 };
enum class RoadPathType : int32_t { FORWARD_ROAD_PATH = 0, RIGHT_ROAD_PATH = 1 };
enum class PillarDirection : int32_t { FORWARD = 0, RIGHT = 1 };
enum class PillarSurfaceType : int32_t { GRASS = 0, ROCK = 1, SAND = 2, ICE = 3, SQUARE_CYAN = 4, SQUARE_RED = 5 };
enum class PillarSizeType : int32_t { SMALL = 0, NORMAL = 1, MEDIUM = 2, BIG = 3, HUGE = 4 };
enum class FadingSquareSizeType : int32_t { SMALL = 0, NORMAL = 1, MEDIUM = 2, BIG = 3, HUGE = 4 };
enum class CenterPillarSizeType : int32_t { SMALL = 0, NORMAL = 1, MEDIUM = 2, BIG = 3, HUGE = 4 };

// Names of the enumeration values as authored and printed ("Ingame_Playing", "FORWARD", ...).
const char* Name(IngameState value);
const char* Name(PlayerState value);
const char* Name(RoadPathType value);
const char* Name(PillarDirection value);
const char* Name(PillarSurfaceType value);
const char* Name(PillarSizeType value);

// One pillar slot of a course.
struct PillarConfig {
    Varnel::PillarDirection pillarDirection = Varnel::PillarDirection::FORWARD;
    int minPillarDistance = 10;
    int maxPillarDistance = 15;  // exclusive

    Varnel::PillarDirection PillarDirection() const { return pillarDirection; }
    int MinPillarDistance() const { return minPillarDistance; }
    int MaxPillarDistance() const { return maxPillarDistance; }
};

// One weighted pillar size.
struct PillarSizeTypeFrequency {
    Varnel::PillarSizeType pillarSizeType = Varnel::PillarSizeType::SMALL;
    float appearanceFrequency = 0.5f;

    Varnel::PillarSizeType PillarSizeType() const { return pillarSizeType; }
    float AppearanceFrequency() const { return appearanceFrequency; }
};

// One configuration covering the levels minLevel <= L < maxLevel.
struct LevelConfig {
    int minLevel = 0;
    int maxLevel = 10;
    engine::Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    int maxCoinsOnOneRoad = 4;
    float minRoadPathScalingSpeed = 70;
    float maxRoadPathScalingSpeed = 120;
    std::vector<PillarSizeTypeFrequency> listPillarSizeTypeFrequency;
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

// A pillar template: a factory of fresh, inactive pillar copies, with the style and size every
// copy reports, so that lookups can match without building one.
struct PillarTemplate {
    Varnel::PillarSurfaceType pillarSurfaceType = Varnel::PillarSurfaceType::GRASS;
    Varnel::PillarSizeType pillarSizeType = Varnel::PillarSizeType::MEDIUM;
    std::function<PillarController&()> create;

    Varnel::PillarSurfaceType PillarSurfaceType() const { return pillarSurfaceType; }
    Varnel::PillarSizeType PillarSizeType() const { return pillarSizeType; }
};

// The pillar templates of one surface style: one per size, and the finish pillar.
struct PillarTypeData {
    Varnel::PillarSurfaceType pillarSurfaceType = Varnel::PillarSurfaceType::GRASS;
    PillarTemplate finishedPillarControl;
    std::vector<PillarTemplate> pillarControls;

    Varnel::PillarSurfaceType PillarSurfaceType() const { return pillarSurfaceType; }
    const PillarTemplate& FinishedPillarControl() const { return finishedPillarControl; }
    const std::vector<PillarTemplate>& PillarControls() const { return pillarControls; }
};

// The first entry of that style, or null.
const PillarTypeData* FindPillarTypeData(const std::vector<PillarTypeData>& datas, Varnel::PillarSurfaceType surface);

// One pillar still to be generated in the current round.
class PillarCreationData {
public:
    Varnel::PillarDirection PillarDirection() const { return direction_; }
    float PillarDistance() const { return distance_; }
    void SetPillarDirection(Varnel::PillarDirection direction) { direction_ = direction; }
    void SetPillarDistance(float distance) { distance_ = distance; }

private:
    Varnel::PillarDirection direction_ = Varnel::PillarDirection::FORWARD;
    float distance_ = 0;
};

// Size conversions by number: anything outside 0-3 (read unsigned) becomes HUGE.
FadingSquareSizeType ToFadingSquareSizeType(PillarSizeType size);
CenterPillarSizeType ToCenterPillarSizeType(PillarSizeType size);

}  // namespace Varnel
