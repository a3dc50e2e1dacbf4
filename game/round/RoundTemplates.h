#pragma once
#include "game/round/GameTypes.h"

#include <functional>

namespace Varnel {

class CenterPillarController;
class FadingSquareController;

// A template: a factory of fresh, inactive copies at the world origin (see PillarTemplate).
template <class T>
struct Template {
    std::function<T&()> create;
};

// Size-keyed templates, matched by the size every copy reports without building one.
struct CenterPillarTemplate {
    Varnel::CenterPillarSizeType centerPillarSizeType = Varnel::CenterPillarSizeType::SMALL;
    std::function<CenterPillarController&()> create;
};

struct FadingSquareTemplate {
    Varnel::FadingSquareSizeType fadingSquareSizeType = Varnel::FadingSquareSizeType::SMALL;
    std::function<FadingSquareController&()> create;
};

}  // namespace Varnel
