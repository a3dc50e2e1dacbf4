/*
 * Turns the command line into an Options value, or into an error text that names the bad argument.
 * ParseOptions walks the arguments once from left to right, checks each value as it is read, and
 * after the loop settles what depends on several options or on none being given. Later code relies
 * on these checks and uses the time and the accuracy without testing them again.
 */
#include "app/Options.h"

#include "engine/core/Clock.h"

#include <cerrno>
#include <cstdlib>
#include <set>

namespace app {

std::string Usage() {
    return "usage: plankfall [--window | --headless] [options]\n"
           "  --seed N            seed the random source\n"
           "  --dt SECONDS        fixed frame time of the headless driver (default 1/60)\n"
           "  --data-dir DIR      where the saved game lives\n"
           "  --frames N          run N frames, then exit (headless)\n"
           "  --script FILE|-     run driver commands from a file or standard input\n"
           "  --scene NAME        start in this scene\n"
           "  --autoplay          play by itself [--levels N] [--accuracy perfect|landed|random] [--revive]\n"
           "  --now YYYY-MM-DDTHH:MM:SS  start the wall clock at this local time\n"
           "  --link URL          open with an app link (handed to a running game if there is one)\n"
           "  --ads-config FILE   replace the ads configuration asset for this run\n"
           "  --ads-networks FILE replace the simulated ad networks' behaviour for this run\n"
           "  --quiet             no debug log on stderr\n";
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as missing. With neither variable usable the folder
    // is relative, so it depends on where the program was started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/plankfall";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/plankfall";
    return ".plankfall";
}

namespace {

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // *end must be the terminator, so "0.5s" fails. The empty text needs its own test, because
    // there end also points at the terminator.
    return !text.empty() && end && *end == '\0';
}

bool ParseInteger(const std::string& text, long long& out) {
    char* end = nullptr;
    // Cleared first because strtoll sets errno on overflow but leaves an old value alone on
    // success. Without the ERANGE test a number that is too long would pass as the largest long
    // long.
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && errno != ERANGE;
}

}  // namespace

// The arguments must come without the program name, which would be refused as an unknown option.
// When a value option is repeated the last one wins: --seed 1 --seed 2 gives 2.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // The text is taken as it is, even with a leading dash, which lets "--script -" mean
        // standard input.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        double d = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--window") o.window = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--revive") o.revive = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The sign is checked before the cast to unsigned, where -1 would turn into a huge
            // seed.
            if (!ParseInteger(v, n) || n < 0) { error = "--seed: bad number '" + v + "'"; return std::nullopt; }
            o.seed = uint64_t(n);
            o.seedGiven = true;
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            // Written as a negated range so that "nan", which strtod accepts, is refused too: each
            // comparison with it is false. 0 is refused and 1 is allowed.
            if (!ParseNumber(v, d) || !(d > 0 && d <= 1)) { error = "--dt: needs seconds in (0, 1], got '" + v + "'"; return std::nullopt; }
            o.dt = d;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // 0 is a valid count; negative numbers are refused, which keeps -1 free to mean that
            // the option was not given.
            if (!ParseInteger(v, n) || n < 0) { error = "--frames: bad number '" + v + "'"; return std::nullopt; }
            o.frames = long(n);
        } else if (a == "--levels") {
            if (!value(v)) return std::nullopt;
            if (!ParseInteger(v, n) || n < 1) { error = "--levels: bad number '" + v + "'"; return std::nullopt; }
            o.levels = long(n);
        } else if (a == "--accuracy") {
            if (!value(o.accuracy)) return std::nullopt;
            // These names have to match what Varnel::ParseAccuracy knows, since AutoplayFrom
            // dereferences its result unchecked.
            if (!std::set<std::string>{"perfect", "landed", "random"}.count(o.accuracy)) {
                error = "--accuracy: one of perfect, landed, random";
                return std::nullopt;
            }
        } else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--link") { if (!value(o.link)) return std::nullopt; }
        else if (a == "--now") {
            if (!value(o.now)) return std::nullopt;
            // Parsed here just to test it; the text is kept and Boot parses it again.
            if (!engine::Clock::ParseIso(o.now)) { error = "--now: needs YYYY-MM-DDTHH:MM:SS, got '" + o.now + "'"; return std::nullopt; }
        }
        else if (a == "--ads-config") { if (!value(o.adsConfig)) return std::nullopt; }
        else if (a == "--ads-networks") { if (!value(o.adsNetworks)) return std::nullopt; }
        else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (o.headless && o.window) {
        error = "--headless and --window exclude each other";
        return std::nullopt;
    }
    // With neither mode given the game opens a window, so after parsing exactly one of the two is
    // true.
    if (!o.headless && !o.window) o.window = true;
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}

}  // namespace app
