#pragma once
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

// One step of a timed animation: adds this frame's seconds to elapsed and returns the
// fraction elapsed / duration clamped to [0, 1] (1 for a zero duration).
inline float TimedStep(float& elapsed, float duration) {
    elapsed += Engine::Get().time().deltaTime;
    return duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace engine
