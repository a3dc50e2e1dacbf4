/*
 * Turns the round's enumeration values into printable names and pillar sizes into the matching
 * square and centre mark sizes. States, road paths and directions are named in code, while
 * surfaces and sizes are looked up by number in the content tables, so the order of those tables
 * must follow the enumerations.
 */
#include "game/round/GameEnums.h"

#include "content/round/LookTable.h"

namespace Varnel {

const char* Name(IngameState value) {
    switch (value) {
        case IngameState::Ingame_Playing: return "Ingame_Playing";
        case IngameState::Ingame_Revive: return "Ingame_Revive";
        case IngameState::Ingame_GameOver: return "Ingame_GameOver";
        case IngameState::Ingame_CompletedLevel: return "Ingame_CompletedLevel";
    }
    // Reached only by a number outside the enumeration, such as one cast from stored data.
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
    // Any value other than RIGHT_ROAD_PATH, even an invalid one, is named as forward.
    return value == RoadPathType::RIGHT_ROAD_PATH ? "RIGHT_ROAD_PATH" : "FORWARD_ROAD_PATH";
}

const char* Name(PillarDirection value) { return value == PillarDirection::RIGHT ? "RIGHT" : "FORWARD"; }

namespace {
// A value's number read unsigned, so that a negative one lies outside every range.
template <class E>
uint32_t Number(E value) {
    // For example, -1 becomes 4294967295, so one upper bound check also rejects negatives.
    return static_cast<uint32_t>(static_cast<int32_t>(value));
}

// The names are string literals, so their views end in a terminating zero.
template <class E, size_t N>
const char* ByNumber(const std::array<std::string_view, N>& names, E value) {
    return Number(value) < N ? names[Number(value)].data() : "?";
}

// Both size enumerations must keep the same numbering: 2 gives MEDIUM, while 4, 9 and -1 all give
// HUGE.
template <class To>
To BySizeNumber(PillarSizeType size) {
    return Number(size) <= 3 ? static_cast<To>(Number(size)) : To::HUGE;
}
}  // namespace

const char* Name(PillarSurfaceType value) { return ByNumber(content::round::kSurfaceNames, value); }
const char* Name(PillarSizeType value) { return ByNumber(content::round::kSizeNames, value); }

FadingSquareSizeType ToFadingSquareSizeType(PillarSizeType size) { return BySizeNumber<FadingSquareSizeType>(size); }
CenterPillarSizeType ToCenterPillarSizeType(PillarSizeType size) { return BySizeNumber<CenterPillarSizeType>(size); }

}  // namespace Varnel
