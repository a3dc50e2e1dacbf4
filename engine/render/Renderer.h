#pragma once
#include "engine/render/Color.h"
#include "engine/render/Image.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace engine {

class Camera;

// Draws the scene with OpenGL ES 3.0 into the GL context that is current when it is created
// (the backend owns the context): the background picture or clear colour, lit meshes, then
// alpha-blended meshes back to front, trails, particles, and last the 2D batch of the UI.
// Meshes and textures are uploaded once per version; per-frame buffers are reused.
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
    static void SetBackground(Texture picture);
    static const Texture& Background();

private:
    friend std::optional<Image> CaptureLastFrame();
    struct Gpu;
    void DrawCamera(Camera& camera, bool first, glm::ivec2 drawable);
    void ClearTo(const Color& color, bool toBackground);
    void DrawBackground(const Texture& picture);
    void DrawEffects(const glm::mat4& viewProjection, const glm::mat4& view, const glm::vec3& eye);
    void DrawUi(glm::ivec2 drawable);
    void Capture();

    std::unique_ptr<Gpu> gpu_;
    glm::ivec2 drawable_{0};
    bool framePending_ = false;  // drawn and not yet presented: the back buffer holds it
    bool captureRequested_ = false;
    std::optional<Image> lastCapture_;
};

// The part of a picture that "cover" fit shows on a screen, as texture coordinates (u0, v0, u1,
// v1): the picture fills the screen and the overflowing side is cropped evenly on both ends.
glm::vec4 CoverUv(glm::ivec2 picture, glm::ivec2 screen);

// The last drawn frame as an opaque picture (alpha 255); nullopt headless or before the first
// frame. Between a frame's rendering and its presentation (frame-drawn routines) this reads
// that frame; later it gives the copy of the newest captured frame.
std::optional<Image> CaptureLastFrame();

}  // namespace engine
