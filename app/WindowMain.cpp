#include "app/WindowMain.h"

#include "content/demo/DemoScene.h"
#include "engine/backend/DesktopApp.h"
#include "engine/core/Engine.h"

#include <iostream>

namespace app {

int RunWindowed(engine::Engine& engine, const Options& options, const std::string& firstScene) {
    if (!engine.HasScene("Demo")) content::RegisterDemoScene(engine);
    if (!engine.HasScene(firstScene)) {
        std::cerr << "plankfall: no scene named '" << firstScene << "'\n";
        return 2;
    }
    engine::WindowOptions window;
    window.scene = firstScene;
    window.script = options.script;
    return engine::RunWindow(engine, window);
}

}  // namespace app
