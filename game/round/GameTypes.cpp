/*
 * Names the round's enumeration values for printing and converts pillar sizes into square and
 * centre mark sizes. The names are spelled out case by case, so a new enumeration value needs its
 * own case here, while the size conversions work purely on the numbers.
 */
#include "game/round/GameTypes.h"

namespace Varnel {

const char* Name(IngameState value) {
    switch (value) {
        case IngameState::Ingame_Playing: return "Ingame_Playing";
        case IngameState::Ingame_Revive: return "Ingame_Revive";
        case IngameState::Ingame_GameOver: return "Ingame_GameOver";
        case IngameState::Ingame_CompletedLevel: return "Ingame_CompletedLevel";
    }
    // The switch has no default, which lets compilers warn about an unhandled value; a number
    // outside the enumeration ends up here.
    return "?";
}

const char* Name(PlayerState value) {
    switch (value) {
        case PlayerState::Player_Prepare: return "Player_Prepare";
        case PlayerState::Player_Living: return "Player_Living";
        case PlayerState::Player_Died: return "Player_Died";
        case PlayerState::Player_CompletedLevel: return "Player_CompletedLevel";
    }
    return "?";
}

const char* Name(RoadPathType value) {
    return value == RoadPathType::RIGHT_ROAD_PATH ? "RIGHT_ROAD_PATH" : "FORWARD_ROAD_PATH";
}

// A two-way choice without an error name: whatever is not RIGHT reads as FORWARD.
const char* Name(PillarDirection value) { return value == PillarDirection::RIGHT ? "RIGHT" : "FORWARD"; }

const char* Name(PillarSurfaceType value) {
    switch (value) {
        case PillarSurfaceType::GRASS: return "GRASS";
        case PillarSurfaceType::ROCK: return "ROCK";
        case PillarSurfaceType::SAND: return "SAND";
        case PillarSurfaceType::ICE: return "ICE";
        case PillarSurfaceType::SQUARE_CYAN: return "SQUARE_CYAN";
        case PillarSurfaceType::SQUARE_RED: return "SQUARE_RED";
    }
    return "?";
}

const char* Name(PillarSizeType value) {
    switch (value) {
        case PillarSizeType::SMALL: return "SMALL";
        case PillarSizeType::NORMAL: return "NORMAL";
        case PillarSizeType::MEDIUM: return "MEDIUM";
        case PillarSizeType::BIG: return "BIG";
        case PillarSizeType::HUGE: return "HUGE";
    }
    // Keeps the result a valid string even for a number outside 0-4.
    return "?";
}

namespace {
template <class To>
To BySizeNumber(PillarSizeType size) {
    // Going through unsigned makes a negative size very large, so -1 fails the test below and
    // becomes HUGE, while 1 stays NORMAL.
    const auto number = static_cast<uint32_t>(static_cast<int32_t>(size));
    return number <= 3 ? static_cast<To>(number) : To::HUGE;
}
}  // namespace

FadingSquareSizeType ToFadingSquareSizeType(PillarSizeType size) { return BySizeNumber<FadingSquareSizeType>(size); }
CenterPillarSizeType ToCenterPillarSizeType(PillarSizeType size) { return BySizeNumber<CenterPillarSizeType>(size); }

}  // namespace Varnel
