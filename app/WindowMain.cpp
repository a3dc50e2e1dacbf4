#include "app/WindowMain.h"

#include "app/Boot.h"
#include "engine/backend/DesktopApp.h"
#include "engine/core/Engine.h"
#include "game/autoplay/Autoplay.h"

#include <iostream>
#include <memory>

namespace app {

int RunWindowed(engine::Engine& engine, const Options& options, const std::string& firstScene) {
    if (!engine.HasScene(firstScene)) {
        std::cerr << "plankfall: no scene named '" << firstScene << "'\n";
        return 2;
    }
    // The autoplay plays in the window too, so that one can watch it.
    std::unique_ptr<Varnel::Autoplayer> autoplay;
    if (options.autoplay) {
        autoplay = std::make_unique<Varnel::Autoplayer>(engine, AutoplayFrom(options), std::cout);
    }
    engine::WindowOptions window;
    // Until the autoplay plays through the screens, it starts in a round, as it does headless.
    window.scene = options.autoplay && options.scene.empty() ? "Ingame" : firstScene;
    window.script = options.script;
    return engine::RunWindow(engine, window);
}

}  // namespace app
