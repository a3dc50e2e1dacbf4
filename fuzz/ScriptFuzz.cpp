// Driver scripts run against a booted game (headless, in-memory store, fixed frame time).
// A refused line throws ScriptError; a script may run at most a few hundred frames per input.
#include "app/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/store/Store.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

struct FrameBudgetSpent {};

struct BootedGame {
    engine::Engine engine;
    std::unique_ptr<app::Runtime> runtime;
    BootedGame() {
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.seedGiven = true;
        options.seed = 1;
        options.dataDir = (std::filesystem::temp_directory_path() / ("plankfall-fuzz-script-" + std::to_string(getpid()))).string();
        runtime = app::Boot(engine, options);
        if (!runtime) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static BootedGame& game = *new BootedGame;  // never torn down: the engine's statics go first at exit
    engine::PlayerPrefs::Use(engine::Store::InMemory());
    game.engine.LoadScene(game.runtime->firstScene);

    int frames = 0;
    std::ostringstream out;
    engine::ScriptContext ctx{[&] {
                                  if (++frames > 300) throw FrameBudgetSpent{};
                                  game.engine.Frame(1.0f / 60);
                              },
                              out};
    ctx.step();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        engine::ScriptRunner::Run(ctx, in);
    } catch (const engine::ScriptError&) {
    } catch (const FrameBudgetSpent&) {
    }
    return 0;
}
