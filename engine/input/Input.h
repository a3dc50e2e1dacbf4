#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace engine {

// State of the primary pointer (touch or mouse) in one frame.
struct PointerState {
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    glm::vec2 position{0.0f};  // screen pixels, origin top left
};

// The primary pointer. A backend injects events; the engine turns them into per-frame state
// at the start of each frame. A press that the screen UI takes (a button under the pointer)
// is hidden from the game's view until the pointer is released.
class Input {
public:
    // Backend side, between frames.
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void PointerMove(glm::vec2 position);

    // Decides whether a press at a position belongs to the UI; set by the UI layer.
    void SetPressFilter(std::function<bool(glm::vec2)> takesPress) { takesPress_ = std::move(takesPress); }

    void BeginFrame();

    // What the game sees.
    bool GetPointerHeld() const { return game_.held; }
    bool GetPointerDown() const { return game_.pressed; }
    bool GetPointerUp() const { return game_.released; }
    glm::vec2 PointerPosition() const { return raw_.position; }
    // What the UI sees: every press, consumed or not.
    const PointerState& Raw() const { return raw_; }
    bool PressTakenByUi() const { return uiOwnsPress_; }

private:
    struct Event { enum Kind { Down, Up, Move } kind; glm::vec2 position; };
    std::vector<Event> events_;
    PointerState raw_, game_;
    bool down_ = false;
    bool uiOwnsPress_ = false;
    std::function<bool(glm::vec2)> takesPress_;
};

}  // namespace engine
