#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A script command failed (bad argument, unknown name): the driver prints it with the line
// number and exits with code 2.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a command can do: run frames and print.
struct ScriptContext {
    std::function<void()> step;  // runs one frame
    std::ostream& out;
    void Frames(long n);
    void WaitSeconds(double seconds);  // frames until unscaled time advanced by seconds
};

// Implemented by components that a script's `click NAME` can press (screen buttons).
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual bool Click() = 0;  // false when not interactable
};

// Script commands of the headless and window drivers, one per line, `#` starts a comment.
// Subsystems register their own commands (e.g. `ad`) at boot, into the running engine.
class ScriptRunner {
public:
    using Handler = std::function<void(ScriptContext&, const std::vector<std::string>& args)>;

    static void Register(const std::string& name, Handler handler);
    static bool Has(const std::string& name);

    // Fields of the `state` line beside scene, frame and time; each returns a JSON value,
    // evaluated when printed.
    static void SetStateField(const std::string& name, std::function<nlohmann::json()> field);
    static void RemoveStateField(const std::string& name);
    static nlohmann::json State();

    // Parses helpers for handlers: throw ScriptError on a bad number.
    static double Number(const std::string& text);
    static long Integer(const std::string& text);

    // Runs every line; returns false after `quit`. Throws ScriptError("line N: ...").
    static bool RunLine(ScriptContext& ctx, const std::string& line, int lineNumber);
    static bool Run(ScriptContext& ctx, std::istream& in);

private:
    struct Table;
    static Table& Current();
    static std::map<std::string, Handler>& Commands();
};

}  // namespace engine
