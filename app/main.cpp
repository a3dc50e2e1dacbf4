#include "app/Boot.h"
#include "app/Options.h"
#include "app/WindowMain.h"
#include "app/WindowMain.h"
#include "engine/core/Engine.h"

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
    const std::string first = app::Boot(engine, *options);
    if (options->headless) return app::RunHeadless(engine, *options, first);
    return app::RunWindowed(engine, *options, first);
}
