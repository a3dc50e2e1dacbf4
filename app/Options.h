#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of `plankfall`.
struct Options {
    bool headless = false;
    bool window = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    double dt = 1.0 / 60.0;
    std::string dataDir;       // empty: the default per-user data folder
    long frames = -1;          // -1: not given
    std::string script;        // file, "-" for standard input, empty: none
    std::string scene;         // first scene (empty: the game's own)
    bool autoplay = false;
    long levels = 1;
    std::string accuracy = "perfect";
    bool revive = false;  // the autoplay takes the revive offer and watches its video
    std::string link;          // --link URL
    std::string now;           // --now YYYY-MM-DDTHH:MM:SS, local; empty: the system's time
    std::string adsConfig;     // --ads-config FILE
    std::string adsNetworks;   // --ads-networks FILE
    bool quiet = false;
    bool help = false;
};

// Parses argv; on a bad argument returns nullopt and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();
// $XDG_DATA_HOME/plankfall, or ~/.local/share/plankfall.
std::string DefaultDataDir();

}  // namespace app
