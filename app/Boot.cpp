/*
 * Prepares an engine for a run and drives it when there is no window. Boot works in a fixed order:
 * log, random seed and clock, then the locked data folder and its store, then commands, scenes and
 * ads, and last the content checks and the game. A refusal prints its reason on standard error and
 * gives nullptr. RunHeadless then takes the first scene's name and runs autoplay, a script or a
 * number of frames, and its result is the exit code.
 */
#include "app/Boot.h"

#include "ads/driver/AdsBootstrap.h"
#include "ads/networks/AdsContent.h"
#include "app/SmokeScene.h"
#include "content/demo/DemoScene.h"
#include "content/screens/ScreenLayout.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Script.h"
#include "engine/store/FolderLock.h"
#include "engine/store/Store.h"
#include "engine/ui/ExposedView.h"
#include "engine/ui/Notice.h"
#include "engine/ui/Utf8.h"
#include "game/autoplay/Autoplay.h"
#include "game/scenes/GameRuntime.h"
#include "game/screens/EnvironmentViewController.h"
#include "game/scenes/SkinLibrary.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace app {
namespace {

// Said once per run: on standard error, which --quiet does not mute, and on the screen.
void ReportStoreTrouble(const std::string& message) {
    std::cerr << "plankfall: " << message << "; progress of this run may not be saved\n";
    engine::ui::ShowNotice("Progress is not being saved: the save file cannot be written");
}

// The text with U+FFFD in place of every byte that is not part of valid UTF-8.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    // The loop has no step of its own: NextCodePoint has to move i forward, or the loop would not
    // end.
    for (size_t i = 0; i < text.size();) engine::ui::AppendUtf8(out, engine::ui::NextCodePoint(text, i));
    return out;
}

// The store as JSON that always prints: text that is not UTF-8 is shown mended, and the log
// names its key.
nlohmann::json PrintablePrefs() {
    // Kept in a local because items() refers to the object for the whole loop.
    const nlohmann::json stored = engine::Engine::Get().prefs().ToJson();
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : stored.items()) {
        const std::string shownKey = ValidUtf8(key);
        if (shownKey != key) engine::Log("prefs: key '{}' is not UTF-8; shown with U+FFFD for its bad bytes", shownKey);
        // Binds to the new entry in out, so the mended text below overwrites it in place. Two keys
        // that mend to the same text share one entry, and the later one wins.
        nlohmann::json& shown = out[shownKey] = value;
        if (!value.is_string()) continue;
        shown = ValidUtf8(value.get<std::string>());
        if (shown != value)
            engine::Log("prefs: key '{}' holds text that is not UTF-8; shown with U+FFFD for its bad bytes", shownKey);
    }
    return out;
}

// Stores a value as the game would: an integer when it reads as one (the game's counters and
// flags), text otherwise.
void SetPref(const std::string& key, const std::string& value) {
    // strtol reports overflow only through errno and does not clear it on success, so an older
    // error has to be wiped first.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    // The whole text must be a number that fits an int: "42" is stored as 42, while "42x", the
    // empty text and "3000000000" stay text.
    const bool isInt = !value.empty() && *end == '\0' && errno == 0 && number >= INT_MIN && number <= INT_MAX;
    if (isInt) engine::PlayerPrefs::SetInt(key, int(number));
    else engine::PlayerPrefs::SetString(key, value);
}

}  // namespace

// Defined here because the header only forward-declares the types behind the two unique_ptr
// members, and deleting them needs the full types.
Runtime::~Runtime() = default;

std::unique_ptr<Runtime> Boot(engine::Engine& engine, const Options& options) {
    engine::SetLogToStderr(!options.quiet);
    // Tests seedGiven and not the seed's value, so --seed 0 is a real, repeatable seed.
    engine::Random::Seed(options.seedGiven ? options.seed
                                           : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

    // Dereferenced without a check: ParseOptions has already refused a time that ParseIso cannot
    // read.
    if (!options.now.empty()) engine.clock().StartAt(*engine::Clock::ParseIso(options.now));

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    // Not fatal: the boot goes on after logging the reason.
    if (ec) engine::Log("cannot create the data folder '{}': {}", options.dataDir, ec.message());
    // Two games on one folder would each keep their own values, and the last writer would win.
    auto folderLock = std::make_unique<engine::FolderLock>(options.dataDir);
    // Checked before the store is opened, so a second game leaves without opening prefs.db.
    if (folderLock->HeldByAnother()) {
        std::cerr << "plankfall: the data folder '" << options.dataDir
                  << "' is in use by another game; give this one a folder of its own with --data-dir DIR\n";
        return nullptr;
    }
    // The handler is set before the store is put in use, so trouble from then on has somewhere to
    // go.
    engine::PlayerPrefs::OnTrouble(ReportStoreTrouble);
    engine::PlayerPrefs::Use(engine::Store::Open(std::filesystem::path(options.dataDir) / "prefs.db"));

    engine::ScriptRunner::Register("prefs", [](engine::ScriptContext& ctx, const std::vector<std::string>& args) {
        if (args.empty()) {
            // dump() throws on text that is not valid UTF-8, which is why the mended copy is
            // printed and not the store itself.
            ctx.out << PrintablePrefs().dump() << std::endl;
            return;
        }
        if (args.size() != 3 || args[0] != "set") throw engine::ScriptError("usage: prefs [set KEY VALUE]");
        SetPref(args[1], args[2]);
    });

    engine::ui::RegisterUiDriver(engine);
    RegisterSmokeScene(engine);
    content::RegisterDemoScene(engine);
    try {
        ads::BootAds(engine, {options.adsConfig, options.adsNetworks, options.link});
    } catch (const ads::AdsContentError& e) {
        std::cerr << "plankfall: " << e.what() << "\n";
        return nullptr;
    }

    // Only scenes that cannot start directly are refused here; whether the name exists is checked
    // in RunHeadless, once the scenes are registered.
    const std::string firstScene = options.scene.empty() ? Varnel::kFirstScene : options.scene;
    if (!Varnel::StartableScene(firstScene)) {
        std::cerr << "plankfall: the scene '" << firstScene
                  << "' cannot be started directly: it loads the target of a scene change\n";
        return nullptr;
    }
    // Run at boot so that a bad content file stops the game here, with a message, and not in the
    // middle of play.
    try {
        content::screens::CheckShippedLayouts();
        Varnel::ShippedEnvironments();
    } catch (const std::runtime_error& e) {
        std::cerr << "plankfall: " << e.what() << "\n";
        return nullptr;
    }
    if (std::string why; !Varnel::ShippedSkins(&why)) {
        std::cerr << "plankfall: " << why << "\n";
        return nullptr;
    }
    auto runtime = std::make_unique<Runtime>();
    // From here the lock belongs to the Runtime, so the caller must keep that object for as long
    // as the store is in use. On the earlier returns the local pointer destroys it.
    runtime->folderLock = std::move(folderLock);
    runtime->game = Varnel::RegisterGame(engine);
    runtime->firstScene = firstScene;
    return runtime;
}

Varnel::AutoplayOptions AutoplayFrom(const Options& options) {
    Varnel::AutoplayOptions autoplay;
    autoplay.levels = options.levels;
    autoplay.accuracy = *Varnel::ParseAccuracy(options.accuracy);  // the parser accepts only known names
    autoplay.revive = options.revive;
    return autoplay;
}

// Returns 2 for an unknown scene, an unreadable script or a script error. Autoplay takes
// precedence: with it, --script and --frames are not looked at, and its own result is returned.
int RunHeadless(engine::Engine& engine, const Options& options, const std::string& firstScene) {
    if (!engine.HasScene(firstScene)) {
        std::cerr << "plankfall: no scene named '" << firstScene << "'\n";
        return 2;
    }
    const float dt = float(options.dt);
    if (options.autoplay) {
        return Varnel::RunAutoplay(engine, AutoplayFrom(options), dt, std::cout);
    }
    engine.LoadScene(firstScene);
    // One step is one engine frame of the fixed time dt, so the pace does not depend on the real
    // clock.
    engine::ScriptContext ctx{[&] { engine.Frame(dt); }, std::cout};
    ctx.step();  // the first frame switches to the first scene

    int code = 0;
    if (!options.script.empty()) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (options.script != "-") {
            file.open(options.script);
            if (!file) {
                std::cerr << "plankfall: cannot read script '" << options.script << "'\n";
                return 2;
            }
            in = &file;
        }
        try {
            engine::ScriptRunner::Run(ctx, *in);
        } catch (const engine::ScriptError& e) {
            std::cerr << "plankfall: script " << (options.script == "-" ? "<stdin>" : options.script) << ": "
                      << e.what() << "\n";
            // Does not return here: the prefers are still saved after a failed script.
            code = 2;
        }
    } else {
        // Comes on top of the first frame above: --frames 0 leaves just that one, and no --frames
        // (-1) asks for 600 more, ten seconds at the default 1/60.
        ctx.Frames(options.frames >= 0 ? options.frames : 600);
    }
    engine::PlayerPrefs::Save();
    return code;
}

}  // namespace app
