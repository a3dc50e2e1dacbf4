#pragma once
#include <memory>
#include <string>

namespace engine {

class Engine;
class Renderer;

struct WindowOptions {
    int width = 540;  // window size in screen points; portrait by default
    int height = 960;
    std::string title = "Plankfall";
    std::string scene;   // loaded before the first frame when not empty
    std::string script;  // driver commands from a file, "-" for standard input; empty: play
    bool hidden = false;
    bool vsync = true;
};

// The desktop window: an SDL window with an OpenGL ES 3.0 context, the renderer and the
// audio device, feeding mouse, touch and hold keys to the engine's pointer.
class DesktopWindow {
public:
    // nullptr when no window or GL ES 3 context can be had; the reason goes to why, or to the log.
    static std::unique_ptr<DesktopWindow> Open(Engine& engine, const WindowOptions& options, std::string* why = nullptr);
    ~DesktopWindow();

    // One frame: window events, the engine's frame (drawn unless minimised), presentation and
    // the frame limit of the engine's target frame rate. False once the window was closed.
    bool Step();
    bool Closed() const;
    // Off: frames run as fast as they can (benchmarks).
    void SetFrameLimit(bool on);
    // Asks for a new window size in screen points; it takes effect with the next events.
    void Resize(int width, int height);
    Renderer& renderer();

private:
    struct State;
    explicit DesktopWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Runs the game in a window until it is closed, `quit` or the end of the script. Adds the
// script commands `screenshot PATH` and `resize WIDTH HEIGHT`. Returns 0; 2 when no window opens
// (said on stderr, with what to do instead) or on a script error.
int RunWindow(Engine& engine, const WindowOptions& options);

}  // namespace engine
