#pragma once
#include "engine/render/Color.h"
#include "engine/render/Picture.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace engine {

class Batch2D;
class RenderList;

// Draws the scene with OpenGL ES 3.0 into the GL context that is current when it is created
// (the backend owns the context): per camera it collects a RenderList and submits it (the
// background picture or clear colour, lit meshes, alpha-blended meshes back to front, trails,
// particles), and last the 2D batch of the UI. Meshes and textures are uploaded once per
// version; per-frame buffers are reused.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the default framebuffer of `drawable` pixels. The UI batch is in
    // the engine's screen pixels and is scaled to the drawable.
    void Draw(glm::ivec2 drawable);
    // The backend calls this after presenting; the back buffer is gone from then on.
    void Presented();
    // Keeps a copy of the next drawn frame, for captures asked for between frames.
    void RequestCapture() { captureRequested_ = true; }

    // The backend marks a frame it drew; headless, no frame is ever drawn (screen capture
    // then has nothing to read).
    static void MarkFrameDrawn();
    static bool FrameWasDrawn();  // the engine's current or last frame was drawn

    // Picture drawn behind the 3D view, filling the screen ("cover" fit: no bars, centred crop).
    static void SetBackground(PicturePtr picture);
    static const PicturePtr& Background();

private:
    friend std::optional<Picture> CaptureLastFrame();
    struct Gpu;
    // Draws what one camera sees; the first camera also clears the screen.
    void Submit(const RenderList& list, bool first);
    void ClearTo(const Color& color, bool toBackground);
    void DrawBackground(const PicturePtr& picture);
    // The UI batch when it has something to draw this frame.
    static const Batch2D* UiToDraw();
    void DrawUi(const Batch2D& batch, glm::ivec2 drawable);
    void Capture();

    std::unique_ptr<Gpu> gpu_;
    glm::ivec2 drawable_{0};
    bool framePending_ = false;  // drawn and not yet presented: the back buffer holds it
    bool captureRequested_ = false;
    std::optional<Picture> lastCapture_;
};

// The part of a picture that "cover" fit shows on a screen, as texture coordinates (u0, v0, u1,
// v1): the picture fills the screen and the overflowing side is cropped evenly on both ends.
glm::vec4 CoverUv(glm::ivec2 picture, glm::ivec2 screen);

// The last drawn frame as an opaque picture (alpha 255); nullopt headless or before the first
// frame. Between a frame's rendering and its presentation (frame-drawn routines) this reads
// that frame; later it gives the copy of the newest captured frame.
std::optional<Picture> CaptureLastFrame();

}  // namespace engine
