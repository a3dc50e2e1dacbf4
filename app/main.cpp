/*
 * Turns the command line into options, boots the engine and hands it to the headless or the
 * windowed driver, whose result becomes the exit code; refused options or a failed boot give 2.
 */
#include "app/Boot.h"
#include "app/Options.h"
#include "app/WindowMain.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppLinks.h"

#include <iostream>

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "plankfall: " << error << "\n" << app::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::Usage();
        return 0;
    }
    engine::Engine engine;
    // A window started with a link while the game already runs hands the link over and ends.
    if (options->window && engine.appLinks().HandOverOrListen(options->link)) return 0;
    // Declared after engine, so it is destroyed before it, once the driver has returned.
    const auto runtime = app::Boot(engine, *options);
    if (!runtime) return 2;
    if (options->headless) return app::RunHeadless(engine, *options, runtime->firstScene);
    return app::RunWindowed(engine, *options, runtime->firstScene);
}
