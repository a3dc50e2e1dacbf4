/*
 * Reduces several input sources to single press and release events. Each handler that changes a
 * hold records Held() first, alters its own source, then lets Update compare the two states. The
 * position is stored before Update, because Update sends it along.
 */
#include "engine/backend/PointerRouter.h"

#include "engine/input/Input.h"

namespace engine {

// Reports only a change of the merged state. With the mouse down, a hold key adds no second press,
// and letting the mouse go sends no release until the key is up too.
void PointerRouter::Update(bool wasHeld) {
    if (!wasHeld && Held())
        input_.PointerDown(position_);
    else if (wasHeld && !Held())
        input_.PointerUp(position_);
}

void PointerRouter::MouseDown(glm::vec2 p) {
    const bool was = Held();
    position_ = p, moved_ = true;
    mouse_ = true;
    Update(was);
}

void PointerRouter::MouseUp(glm::vec2 p) {
    const bool was = Held();
    position_ = p, moved_ = true;
    mouse_ = false;
    Update(was);
}

void PointerRouter::Move(glm::vec2 p) {
    position_ = p, moved_ = true;
    input_.PointerMove(p);
}

void PointerRouter::FingerDown(int64_t finger, glm::vec2 p) {
    if (fingerDown_) return;  // a second finger is not the primary pointer
    const bool was = Held();
    position_ = p, moved_ = true;
    fingerDown_ = true;
    finger_ = finger;
    Update(was);
}

void PointerRouter::FingerUp(int64_t finger, glm::vec2 p) {
    // Only the tracked finger can end the touch, so lifting a second finger changes nothing.
    if (!fingerDown_ || finger != finger_) return;
    const bool was = Held();
    position_ = p;
    fingerDown_ = false;
    Update(was);
}

void PointerRouter::FingerMove(int64_t finger, glm::vec2 p) {
    if (fingerDown_ && finger == finger_) Move(p);
}

void PointerRouter::KeyDown(int key) {
    const uint32_t bit = 1u << (key & 31);
    if (keys_ & bit) return;
    const bool was = Held();
    keys_ |= bit;
    Update(was);
}

void PointerRouter::KeyUp(int key) {
    const bool was = Held();
    keys_ &= ~(1u << (key & 31));
    Update(was);
}

void PointerRouter::ReleaseAll() {
    const bool was = Held();
    mouse_ = false, fingerDown_ = false, keys_ = 0;
    Update(was);
}

}  // namespace engine
