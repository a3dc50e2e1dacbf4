#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Varnel {

// The rig the camera hangs on: follows the living character with a smoothed position and
// takes its heading, so the view looks along the way ahead from a fixed offset.
class CameraRootController : public engine::Component {
public:
    float rotatingSpeed = 2;
    float smoothTime = 0.3f;

    bool IsDoneRotating() const { return isDoneRotating; }

    void OnLateUpdate() override;
    // The rig runs after everything else of the frame.
    int ExecutionOrder() const override { return 1000; }

private:
    glm::vec3 velocity{0.0f};
    bool isDoneRotating = false;
};

}  // namespace Varnel
