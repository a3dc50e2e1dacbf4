#pragma once
#include "engine/core/Component.h"
#include "engine/render/Batch2D.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

// What a graphic needs to draw itself in the current frame.
struct DrawContext {
    const RectTransform& rect;
    Color tint;         // multiplied into every colour (greyed buttons)
    float canvasScale;  // pixels per canvas unit
};

// A drawn screen element (image, text). Raycast targets take presses for the UI.
class Graphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true;

    virtual void Draw(Batch2D& batch, const DrawContext& context) = 0;
};

// Hooks of non-drawing UI components into the canvas's layout walk.
class LayoutHooks {
public:
    virtual ~LayoutHooks() = default;
    virtual void ArrangeChildren([[maybe_unused]] RectTransform& self) {}  // layout groups place their children
    virtual void AdjustTint([[maybe_unused]] Color& tint) const {}        // buttons grey their subtree
    virtual bool ClipsChildren() const { return false; }   // scroll views cut their content
};

// Components that follow a drag of the pointer (scroll views, sliders). The UI hands the
// drag over once the pointer has moved past a small threshold, or at once when asked.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual bool DragsOnPress() const { return false; }
    virtual void BeginDrag(glm::vec2 screen) = 0;
    virtual void Drag(glm::vec2 screen, glm::vec2 screenDelta) = 0;
    virtual void EndDrag(glm::vec2 screen) = 0;
};

// A local-space quad (lo/hi corners, y up) mapped to the screen; uv0 is the top-left texture
// coordinate, uv1 the bottom-right.
void DrawLocalQuad(Batch2D& batch, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi,
                   glm::vec2 uv0, glm::vec2 uv1, const Color& color, const PicturePtr& texture);

}  // namespace engine::ui
