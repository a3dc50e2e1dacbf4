#pragma once
#include "app/Options.h"

#include <string>

namespace engine { class Engine; }

namespace app {

// The window driver: opens the desktop window on the first scene and runs until it closes or
// the script quits. Returns the exit code.
int RunWindowed(engine::Engine& engine, const Options& options, const std::string& firstScene);

}  // namespace app
