#pragma once
#include "app/Options.h"

#include <string>

namespace engine { class Engine; }

namespace app {

// Everything a run needs before its first frame: store, random seed, scenes, driver commands.
// Returns the name of the first scene.
std::string Boot(engine::Engine& engine, const Options& options);

// The headless driver: fixed frame time, no window, no audio device. Returns the exit code.
int RunHeadless(engine::Engine& engine, const Options& options, const std::string& firstScene);

}  // namespace app
