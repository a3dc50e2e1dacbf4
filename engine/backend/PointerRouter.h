#pragma once
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class Input;

// Merges the window's pointer sources into the engine's one primary pointer: the left mouse
// button, the first finger on the screen, and the hold keys (Space, Enter). The pointer is
// down while any source holds it; positions arrive already in engine screen pixels.
class PointerRouter {
public:
    explicit PointerRouter(Input& input) : input_(input) {}

    void MouseDown(glm::vec2 p);
    void MouseUp(glm::vec2 p);
    void Move(glm::vec2 p);  // mouse motion, or motion of the tracked finger
    void FingerDown(int64_t finger, glm::vec2 p);
    void FingerUp(int64_t finger, glm::vec2 p);
    void FingerMove(int64_t finger, glm::vec2 p);
    void KeyDown(int key);  // a hold key by index 0-31; repeats of a held key are ignored
    void KeyUp(int key);
    // Drops every hold (the window lost focus), releasing the pointer if it was down.
    void ReleaseAll();

    bool Held() const { return mouse_ || fingerDown_ || keys_ != 0; }
    void SetCenter(glm::vec2 center) { if (!moved_) position_ = center; }

private:
    void Update(bool wasHeld);
    Input& input_;
    glm::vec2 position_{0.0f};
    bool moved_ = false;
    bool mouse_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    uint32_t keys_ = 0;  // one bit per hold key
};

}  // namespace engine
