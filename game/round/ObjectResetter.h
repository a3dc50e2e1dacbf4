#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Varnel {

// A trigger volume trailing the living character in height and depth: whatever the character
// has left behind passes into it and is switched off, which returns it to its pool.
class ObjectResetter : public engine::Component {
public:
    glm::vec3 offset{0.0f};

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace Varnel
