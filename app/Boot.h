#pragma once
#include "app/Options.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
class FolderLock;
}
namespace Varnel {
struct GameRuntime;
struct AutoplayOptions;
}

namespace app {

// What a run installed into its engine; kept until the run ends.
struct Runtime {
    std::string firstScene;
    std::unique_ptr<Varnel::GameRuntime> game;
    std::unique_ptr<engine::FolderLock> folderLock;  // the data folder, held for the whole run
    ~Runtime();
};

// Everything a run needs before its first frame: store, random seed, the game's scenes, the ads
// layer, driver commands. Returns nullptr (after printing why) when a content file is refused or
// another game holds the data folder.
std::unique_ptr<Runtime> Boot(engine::Engine& engine, const Options& options);

// The autoplay settings of the command line (--levels, --accuracy).
Varnel::AutoplayOptions AutoplayFrom(const Options& options);

// The headless driver: fixed frame time, no window, no audio device. Returns the exit code.
int RunHeadless(engine::Engine& engine, const Options& options, const std::string& firstScene);

}  // namespace app
