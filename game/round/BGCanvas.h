#pragma once
#include "engine/core/Component.h"
#include "engine/render/Picture.h"

#include <string>

namespace Varnel {

// The round's background: the environment's picture, drawn behind the 3D view filling the
// screen ("cover" fit).
class BGCanvas : public engine::Component {
public:
    static constexpr const char* kDefaultPicture = "1";  // until the screens name one

    engine::PicturePtr bgImg;

    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Varnel
