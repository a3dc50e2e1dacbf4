#pragma once
#include <cstdint>

namespace Varnel {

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

// Size conversions by number: anything outside 0-3 (read unsigned) becomes HUGE.
FadingSquareSizeType ToFadingSquareSizeType(PillarSizeType size);
CenterPillarSizeType ToCenterPillarSizeType(PillarSizeType size);

}  // namespace Varnel
