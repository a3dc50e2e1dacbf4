#pragma once
#include <cstdint>

namespace engine {

// Frame clock of the running engine (Engine::Get().time()).
struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // scaled seconds since start, at the start of this frame
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;      // frames begun so far; the first frame is 1
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = -1;     // -1: as fast as the platform likes
};

}  // namespace engine
