#pragma once
#include <glm/vec2.hpp>

namespace engine {
class Batch2D;
}

namespace engine::ui {

class Graphic;

// Routes the pointer to the screen UI and draws the canvases. Installed into the current
// engine by the first canvas (or by a backend that wants the UI's render step to run before
// its own): an Input step that lays out, hit-tests and dispatches presses, drags and clicks,
// a Render step that submits every canvas to the engine's Batch2D, and the pointer's press
// filter, so that a press on a raycast target does not reach the game.
class UiSystem {
public:
    static void Ensure();

    // Lays out every canvas for the engine's screen size.
    static void LayoutAll();
    // The front-most active raycast target under a screen point (after LayoutAll), or null.
    static Graphic* HitTest(glm::vec2 screen);
    // Draws every canvas in order into a batch (after LayoutAll).
    static void DrawAll(Batch2D& batch);
};

}  // namespace engine::ui
