/*
 * Turns pointer and key events queued between frames into one state per frame, kept twice: raw_
 * for the UI and game_ without the presses the UI took. A down and an up in one batch set both
 * pressed and released and leave held false.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::PointerDown(glm::vec2 p) { events_.push_back({Event::Down, p}); }
void Input::PointerUp(glm::vec2 p) { events_.push_back({Event::Up, p}); }
void Input::PointerMove(glm::vec2 p) { events_.push_back({Event::Move, p}); }

void Input::KeyDown(Key key) { keysPending_ |= Bit(key); }

void Input::BeginFrame() {
    keysDown_ = keysPending_;
    keysPending_ = 0;
    raw_.pressed = raw_.released = false;
    game_.pressed = game_.released = false;
    for (const Event& e : events_) {
        raw_.position = e.position;
        if (e.kind == Event::Down && !down_) {
            down_ = true;
            raw_.pressed = true;
            // The filter is asked once per press; its answer holds until the release, wherever the
            // pointer moves.
            uiOwnsPress_ = takesPress_ && takesPress_(e.position);
            if (!uiOwnsPress_) game_.pressed = true;
        } else if (e.kind == Event::Up && down_) {
            down_ = false;
            raw_.released = true;
            if (!uiOwnsPress_) game_.released = true;
        }
    }
    events_.clear();
    raw_.held = down_;
    game_.held = down_ && !uiOwnsPress_;
    game_.position = raw_.position;
    if (!down_) uiOwnsPress_ = false;
}

}  // namespace engine
