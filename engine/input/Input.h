#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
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

// Keys a game may step with besides the pointer (a keyboard's arrows).
enum class Key : uint8_t { Left, Right };

// The primary pointer. A backend injects events; the engine turns them into per-frame state
// at the start of each frame. A press that the screen UI takes (a button under the pointer)
// is hidden from the game's view until the pointer is released.
class Input {
public:
    // Backend side, between frames.
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void KeyDown(Key key);

    // Decides whether a press at a position belongs to the UI; set by the UI layer.
    void SetPressFilter(std::function<bool(glm::vec2)> takesPress) { takesPress_ = std::move(takesPress); }

    void BeginFrame();

    // What the game sees.
    bool GetPointerHeld() const { return game_.held; }
    bool GetPointerDown() const { return game_.pressed; }
    bool GetPointerUp() const { return game_.released; }
    glm::vec2 PointerPosition() const { return raw_.position; }
    // The key went down this frame.
    bool GetKeyDown(Key key) const { return (keysDown_ & Bit(key)) != 0; }
    // What the UI sees: every press, consumed or not.
    const PointerState& Raw() const { return raw_; }
    bool PressTakenByUi() const { return uiOwnsPress_; }

private:
    struct Event { enum Kind { Down, Up, Move } kind; glm::vec2 position; };
    static uint32_t Bit(Key key) { return 1u << uint32_t(key); }
    std::vector<Event> events_;
    uint32_t keysPending_ = 0, keysDown_ = 0;
    PointerState raw_, game_;
    bool down_ = false;
    bool uiOwnsPress_ = false;
    std::function<bool(glm::vec2)> takesPress_;
};

}  // namespace engine
