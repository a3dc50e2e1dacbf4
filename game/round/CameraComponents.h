#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Varnel {

// Switches on the depth texture of the camera on the same object.
class CameraController : public engine::Component {
public:
    void OnStart() override;
};

// Spins its object slowly about the vertical (10 degrees per second).
class CameraRotator : public engine::Component {
public:
    void OnUpdate() override;
};

// Pins its object at a fixed local position.
class KeepPos : public engine::Component {
public:
    glm::vec3 pos{0.0f};
    void OnUpdate() override;
};

}  // namespace Varnel
