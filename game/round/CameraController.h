#pragma once
#include "engine/core/Component.h"

namespace Varnel {

// Switches on the depth texture of the camera on the same object.
class CameraController : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace Varnel
