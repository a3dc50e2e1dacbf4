#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Varnel {

// Pins its object at a fixed local position.
class KeepPos : public engine::Component {
public:
    glm::vec3 pos{0.0f};
    void OnUpdate() override;
};

}  // namespace Varnel
