#include "engine/backend/DesktopApp.h"

#include "engine/backend/PointerRouter.h"
#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <string>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace engine {
namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stall (debugger, drag) must not jump the game
constexpr int kDefaultFrameRate = 60;     // without a target frame rate
constexpr int kSpaceKey = 0, kEnterKey = 1;

// Lines of driver commands from a file, or from standard input read on a thread of its own
// so that the window keeps drawing while nothing is typed. The reader shares the queue, so
// it may outlive the window while it waits for input.
class ScriptLines {
public:
    bool Open(const std::string& source) {
        if (source == "-") {
            std::thread([queue = queue_] {
                std::string line;
                while (std::getline(std::cin, line)) queue->Push(std::move(line));
                queue->Finish();
            }).detach();
            return true;
        }
        std::ifstream in(source);
        if (!in) return false;
        for (std::string line; std::getline(in, line);) queue_->Push(std::move(line));
        queue_->Finish();
        return true;
    }
    // The next line if one is ready; `ended` once every line was taken.
    bool Next(std::string& line, bool& ended) { return queue_->Pop(line, ended); }

private:
    struct Queue {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool done = false;
        void Push(std::string line) {
            std::lock_guard lock(mutex);
            lines.push_back(std::move(line));
        }
        void Finish() {
            std::lock_guard lock(mutex);
            done = true;
        }
        bool Pop(std::string& line, bool& ended) {
            std::lock_guard lock(mutex);
            ended = lines.empty() && done;
            if (lines.empty()) return false;
            line = std::move(lines.front());
            lines.pop_front();
            return true;
        }
    };
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

DesktopWindow* runningWindow = nullptr;  // the window that `screenshot` captures

}  // namespace

struct DesktopWindow::State {
    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<SdlAudioDevice> audio;
    PointerRouter pointer;
    Engine::SystemId renderSystem = 0;
    glm::ivec2 windowSize{0}, drawable{0};
    Uint64 lastTick = 0;
    bool closed = false;
    bool minimised = false;
    bool frameLimit = true;

    explicit State(Engine& e) : engine(e), pointer(e.input()) {}

    glm::vec2 ToScreen(float x, float y) const {
        const glm::vec2 scale = windowSize.x > 0 && windowSize.y > 0 ? glm::vec2(drawable) / glm::vec2(windowSize) : glm::vec2(1);
        return glm::vec2(x, y) * scale;
    }

    void RefreshSize() {
        SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
        SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
        if (drawable.x > 0 && drawable.y > 0) engine.SetScreenSize(drawable);
        pointer.SetCenter(glm::vec2(drawable) * 0.5f);
    }

    // Fills why with the reason when no window or context can be had.
    bool CreateWindowAndContext(const WindowOptions& options, std::string& why) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
        if (!window) {
            why = std::string("cannot open: ") + SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            why = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        return true;
    }

    static int HoldKey(SDL_Keycode key) {
        if (key == SDLK_SPACE) return kSpaceKey;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return kEnterKey;
        return -1;
    }

    void HandleEvent(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: closed = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer.ReleaseAll();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer.MouseDown(ToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer.MouseUp(ToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) pointer.Move(ToScreen(float(e.motion.x), float(e.motion.y)));
            break;
        // Finger positions come normalised to the window.
        case SDL_FINGERDOWN: pointer.FingerDown(e.tfinger.fingerId, glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawable)); break;
        case SDL_FINGERUP: pointer.FingerUp(e.tfinger.fingerId, glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawable)); break;
        case SDL_FINGERMOTION: pointer.FingerMove(e.tfinger.fingerId, glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawable)); break;
        case SDL_TEXTINPUT:
            if (ui::InputField::Focused()) ui::InputField::FeedText(e.text.text);
            break;
        case SDL_KEYDOWN:
            // While a text field has the focus, keys type into it instead of holding the pointer.
            if (ui::InputField::Focused()) {
                if (e.key.keysym.sym == SDLK_BACKSPACE) ui::InputField::FeedBackspace();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) ui::InputField::FeedSubmit();
            } else if (int key = HoldKey(e.key.keysym.sym); key >= 0 && !e.key.repeat) {
                pointer.KeyDown(key);
            } else if (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT) {
                engine.input().KeyDown(e.key.keysym.sym == SDLK_LEFT ? Key::Left : Key::Right);
            }
            break;
        case SDL_KEYUP:
            if (int key = HoldKey(e.key.keysym.sym); key >= 0) pointer.KeyUp(key);
            break;
        default: break;
        }
    }
};

DesktopWindow::DesktopWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(Engine& engine, const WindowOptions& options, std::string* why) {
    auto fail = [why](std::string reason) -> std::unique_ptr<DesktopWindow> {
        if (why) *why = std::move(reason);
        else Log("window: {}", reason);
        return nullptr;
    };
    // Touch and mouse are routed separately, so SDL must not synthesise one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("SDL could not start: ") + SDL_GetError());
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody can see
    // would look like a hang. They stay available when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        return fail("no display to open a window on (video driver '" + driver + "')");
    }

    auto state = std::make_unique<State>(engine);
    // The desktop driver's ES profile first (on X11 the faster path to the screen), then the
    // ES library itself through EGL.
    std::string reason;
    if (!state->CreateWindowAndContext(options, reason)) {
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (!state->CreateWindowAndContext(options, reason)) {
            SDL_Quit();
            return fail(reason);
        }
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    state->renderer = std::make_unique<Renderer>();
    state->RefreshSize();
    state->audio = InstallSdlAudio(engine);
    engine.services().Set<Platform>(std::make_shared<SdlPlatform>());

    // The UI submits its batch in its own Render step, which must come before the drawing.
    ui::UiSystem::Ensure();
    State* s = state.get();
    state->renderSystem = engine.AddSystem(Phase::Render, [s] {
        if (s->minimised || s->drawable.x <= 0 || s->drawable.y <= 0) return;
        s->renderer->Draw(s->drawable);
        Renderer::MarkFrameDrawn();
    });
    state->lastTick = SDL_GetPerformanceCounter();
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(state)));
}

DesktopWindow::~DesktopWindow() {
    State& s = *state_;
    s.engine.RemoveSystem(s.renderSystem);
    s.renderer.reset();
    s.audio->Close();
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    SDL_Quit();
}

bool DesktopWindow::Closed() const { return state_->closed; }
void DesktopWindow::SetFrameLimit(bool on) { state_->frameLimit = on; }

void DesktopWindow::Resize(int width, int height) {
    SDL_SetWindowSize(state_->window, width, height);
    // Some window systems report the change only later; the drawable is known at once.
    state_->RefreshSize();
}
Renderer& DesktopWindow::renderer() { return *state_->renderer; }

bool DesktopWindow::Step() {
    State& s = *state_;
    for (SDL_Event e; SDL_PollEvent(&e);) s.HandleEvent(e);
    if (s.closed) return false;

    // The system's text entry (and on-screen keyboard) is on exactly while a field has the focus.
    if (bool typing = ui::InputField::Focused() != nullptr; typing != bool(SDL_IsTextInputActive()))
        typing ? SDL_StartTextInput() : SDL_StopTextInput();

    const bool minimised = (SDL_GetWindowFlags(s.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == SDL_WINDOW_MINIMIZED;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    double elapsed = std::min(double(frameStart - s.lastTick) / freq, kMaxFrameSeconds);
    s.lastTick = frameStart;
    s.minimised = minimised;
    // Minimised: the clocks stand still and nothing is drawn; queued work still drains.
    if (minimised) elapsed = 0;
    s.engine.Frame(float(elapsed), elapsed);
    s.audio->StartOpening();  // off the path to the first frame

    if (Renderer::FrameWasDrawn()) {
        SDL_GL_SwapWindow(s.window);
        s.renderer->Presented();
    }

    if (minimised) {
        SDL_WaitEventTimeout(nullptr, 100);
    } else if (s.frameLimit) {
        const int fps = s.engine.time().targetFrameRate;
        // Vsync alone is not trusted: some drivers accept it and do not wait (Xvfb).
        const int target = fps > 0 ? fps : kDefaultFrameRate;
        const double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
        const double left = 1.0 / target - spent;
        if (left > 0.001) SDL_Delay(Uint32(left * 1000.0));
    }
    return !s.closed;
}

int RunWindow(Engine& engine, const WindowOptions& options) {
    std::string why;
    auto window = DesktopWindow::Open(engine, options, &why);
    if (!window) {
        // An error, not a log line: it must reach whoever started the game, --quiet or not.
        std::cerr << "plankfall: cannot open a window: " << why
                  << "; run with --headless, or under a virtual display (e.g. xvfb-run -a)\n";
        return 2;
    }
    runningWindow = window.get();
    struct Forget { ~Forget() { runningWindow = nullptr; } } forget;

    ScriptRunner::Register("screenshot", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("usage: screenshot PATH");
        if (!runningWindow) throw ScriptError("screenshot: no window");
        runningWindow->renderer().RequestCapture();
        ctx.step();
        auto frame = CaptureLastFrame();
        if (!frame) throw ScriptError("screenshot: no frame was drawn");
        if (!WritePng(args[0], *frame)) throw ScriptError("screenshot: cannot write " + args[0]);
        ctx.out << "screenshot " << args[0] << " " << frame->width << "x" << frame->height << std::endl;
    });

    ScriptRunner::Register("resize", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        if (args.size() != 2) throw ScriptError("usage: resize WIDTH HEIGHT");
        const long width = ScriptRunner::Integer(args[0]), height = ScriptRunner::Integer(args[1]);
        if (width < 1 || height < 1 || width > 8192 || height > 8192) throw ScriptError("resize: size out of range");
        if (!runningWindow) throw ScriptError("resize: no window");
        runningWindow->Resize(int(width), int(height));
        ctx.step();
    });

    if (!options.scene.empty()) engine.LoadScene(options.scene);

    ScriptLines lines;
    const bool scripted = !options.script.empty();
    if (scripted && !lines.Open(options.script)) {
        std::cerr << "plankfall: cannot read script " << options.script << "\n";
        return 2;
    }
    ScriptContext ctx{[&window] { window->Step(); }, std::cout};
    ctx.step();  // as headless: the first frame switches to the first scene before any command
    int lineNumber = 0;
    while (!window->Closed()) {
        std::string line;
        bool ended = false;
        if (scripted && lines.Next(line, ended)) {
            try {
                if (!ScriptRunner::RunLine(ctx, line, ++lineNumber)) break;
            } catch (const ScriptError& error) {
                std::cerr << "plankfall: " << error.what() << "\n";
                return 2;
            }
            continue;
        }
        if (ended) break;
        window->Step();
    }
    return 0;
}

}  // namespace engine
