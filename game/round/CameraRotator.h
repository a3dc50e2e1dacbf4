#pragma once
#include "engine/core/Component.h"

namespace Varnel {

// Spins its object slowly about the vertical (10 degrees per second).
class CameraRotator : public engine::Component {
public:
    void OnUpdate() override;
};

}  // namespace Varnel
