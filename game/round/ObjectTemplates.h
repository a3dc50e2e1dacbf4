#pragma once
#include "game/round/GameEnums.h"

#include <functional>

namespace Varnel {

class CenterPillarController;
class FadingSquareController;
class PillarController;

// A pillar template: a factory of fresh, inactive pillar copies, with the style and size every
// copy reports, so that lookups can match without building one.
struct PillarTemplate {
    Varnel::PillarSurfaceType pillarSurfaceType = Varnel::PillarSurfaceType::GRASS;
    Varnel::PillarSizeType pillarSizeType = Varnel::PillarSizeType::MEDIUM;
    std::function<PillarController&()> create;

    Varnel::PillarSurfaceType PillarSurfaceType() const { return pillarSurfaceType; }
    Varnel::PillarSizeType PillarSizeType() const { return pillarSizeType; }
};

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
