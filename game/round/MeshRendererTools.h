#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

namespace Varnel {

// The size of the renderer's world box; zero while there is no renderer or nothing to bound.
glm::vec3 WorldSize(const engine::Ref<engine::MeshRenderer>& renderer);

// Over `seconds`, widens the x and z scale of `target` to `width` while the renderer's alpha
// falls from its value at the start to zero.
engine::Routine SwellAndFade(engine::Transform& target, engine::Ref<engine::MeshRenderer> renderer, float width,
                             float seconds);

}  // namespace Varnel
