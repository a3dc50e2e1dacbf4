#include "app/WindowMain.h"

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
    std::unique_ptr<game::Autoplayer> autoplay;
    if (options.autoplay) {
        game::AutoplayOptions play;
        play.levels = options.levels;
        play.accuracy = *game::ParseAccuracy(options.accuracy);
        autoplay = std::make_unique<game::Autoplayer>(engine, play, std::cout);
    }
    engine::WindowOptions window;
    window.scene = firstScene;
    window.script = options.script;
    return engine::RunWindow(engine, window);
}

}  // namespace app
