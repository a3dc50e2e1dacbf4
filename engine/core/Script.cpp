/*
 * Runs a text script against the current engine, one command a line. Run passes each line to
 * RunLine, which drops comments, splits the words and looks up a handler in the command table.
 * Handlers feed input to the engine and call step to advance it, so a press or release is followed
 * by a frame that can see it. Bad input throws ScriptError, which ends the run. Commands and state
 * fields are held in the engine's services, so they belong to one engine.
 */
#include "engine/core/Script.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace engine {

void ScriptContext::Frames(long n) {
    for (long i = 0; i < n; ++i) step();
}

void ScriptContext::WaitSeconds(double seconds) {
    // Unscaled seconds, so that a wait ends while the game's clock stands still (a full-screen ad).
    // A zero frame time would never advance the clock: stop after a generous number of frames.
    double waited = 0;
    // The tolerance absorbs rounding: sixty frames of 1/60 may add up to slightly under 1 and
    // would otherwise cost an extra frame. Zero or negative seconds run no frame.
    for (long guard = 0; waited < seconds - 1e-9 && guard < 100'000'000; ++guard) {
        step();
        waited += Engine::Get().time().unscaledDeltaTime;
    }
}

double ScriptRunner::Number(const std::string& text) {
    size_t used = 0;
    double v = 0;
    try { v = std::stod(text, &used); } catch (...) { used = 0; }
    // The whole text must be consumed: "12abc" stops after 2 of 5 characters and is refused. The
    // isfinite test refuses "inf" and "nan", which stod accepts.
    if (used != text.size() || !std::isfinite(v)) throw ScriptError("bad number '" + text + "'");
    return v;
}

long ScriptRunner::Integer(const std::string& text) {
    size_t used = 0;
    long v = 0;
    try { v = std::stol(text, &used); } catch (...) { used = 0; }
    // "1.5" stops after 1 of 3 characters and is refused; a value too large for long throws in
    // stol and ends up here too.
    if (used != text.size()) throw ScriptError("bad number '" + text + "'");
    return v;
}

namespace {

void Expect(const std::vector<std::string>& args, size_t min, size_t max, const char* usage) {
    if (args.size() < min || args.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

double NonNegative(const std::string& text) {
    const double v = ScriptRunner::Number(text);
    if (v < 0) throw ScriptError("negative number '" + text + "'");
    return v;
}

// Takes either no arguments, giving the screen centre ((270, 480) on a 540 by 960 screen), or at
// least two. Further ones are ignored, which lets drag pass its whole list for the start point.
glm::vec2 PressPosition(const std::vector<std::string>& args) {
    if (args.empty()) return glm::vec2(Engine::Get().ScreenSize()) * 0.5f;
    return {float(ScriptRunner::Number(args[0])), float(ScriptRunner::Number(args[1]))};
}

std::map<std::string, ScriptRunner::Handler> BuiltIns() {
    std::map<std::string, ScriptRunner::Handler> c;
    c["frames"] = [](ScriptContext& ctx, const auto& a) {
        Expect(a, 1, 1, "frames N");
        const long n = ScriptRunner::Integer(a[0]);
        if (n < 0) throw ScriptError("negative number '" + a[0] + "'");
        ctx.Frames(n);
    };
    c["wait"] = [](ScriptContext& ctx, const auto& a) {
        Expect(a, 1, 1, "wait SECONDS");
        ctx.WaitSeconds(NonNegative(a[0]));
    };
    c["clock"] = [](ScriptContext&, const auto& a) {
        Expect(a, 1, 1, "clock +HOURS | -HOURS");
        // The sign is required, so that a shift is not mistaken for a time of day: "+2" moves the
        // clock by 7200 seconds, "2" is refused.
        if (a[0].empty() || (a[0][0] != '+' && a[0][0] != '-')) throw ScriptError("usage: clock +HOURS | -HOURS");
        const double hours = ScriptRunner::Number(a[0]);
        Engine::Get().clock().Shift(hours * 3600.0);
    };
    c["press"] = [](ScriptContext& ctx, const auto& a) {
        if (a.size() != 0 && a.size() != 2) throw ScriptError("usage: press [X Y]");
        Engine::Get().input().PointerDown(PressPosition(a));
        ctx.step();
    };
    c["release"] = [](ScriptContext& ctx, const auto& a) {
        Expect(a, 0, 0, "release");
        Engine& e = Engine::Get();
        e.input().PointerUp(e.input().PointerPosition());
        ctx.step();
    };
    c["hold"] = [](ScriptContext& ctx, const auto& a) {
        Expect(a, 1, 3, "hold SECONDS [X Y]");
        const double seconds = NonNegative(a[0]);
        // The range check above lets two arguments through, which would be an X without a Y.
        if (a.size() == 2) throw ScriptError("usage: hold SECONDS [X Y]");
        const glm::vec2 at = PressPosition(std::vector<std::string>(a.begin() + 1, a.end()));
        Engine& e = Engine::Get();
        e.input().PointerDown(at);
        ctx.step();
        // The pointer was already down for the step above, so that frame comes off the wait. A
        // remainder of zero or less waits no further frames.
        ctx.WaitSeconds(seconds - e.time().deltaTime);
        e.input().PointerUp(at);
        ctx.step();
    };
    c["drag"] = [](ScriptContext& ctx, const auto& a) {
        Expect(a, 5, 5, "drag X1 Y1 X2 Y2 SECONDS");
        const glm::vec2 from = PressPosition(a), to = PressPosition({a[2], a[3]});
        const double seconds = NonNegative(a[4]);
        Engine& e = Engine::Get();
        e.input().PointerDown(from);
        ctx.step();
        // A step a frame, at the frame time the clock runs at (unscaled: a paused game still drags).
        const double frame = e.time().unscaledDeltaTime > 0 ? e.time().unscaledDeltaTime : 1.0 / 60;
        // Half a second at 1/60 gives 30 moves. At least one is made, so a drag of zero seconds
        // still moves to its end point before the release.
        const long steps = std::max(1L, std::lround(seconds / frame));
        for (long i = 1; i <= steps; ++i) {
            e.input().PointerMove(from + (to - from) * float(double(i) / double(steps)));
            ctx.step();
        }
        e.input().PointerUp(to);
        ctx.step();
    };
    c["key"] = [](ScriptContext& ctx, const auto& a) {
        Expect(a, 1, 1, "key left|right");
        if (a[0] != "left" && a[0] != "right") throw ScriptError("unknown key '" + a[0] + "' (left or right)");
        Engine::Get().input().KeyDown(a[0] == "left" ? Key::Left : Key::Right);
        ctx.step();
    };
    c["click"] = [](ScriptContext& ctx, const auto& a) {
        Expect(a, 1, 1, "click NAME");
        GameObject* object = Engine::Get().Find(a[0]);
        if (!object) throw ScriptError("no active object named '" + a[0] + "'");
        Clickable* button = object->GetComponent<Clickable>();
        if (!button) throw ScriptError("'" + a[0] + "' is not a button");
        // An ignored click is reported in the output but is no error: the frame still runs and the
        // script goes on.
        if (!button->Click()) ctx.out << "{\"click\":\"" << a[0] << "\",\"ignored\":true}" << std::endl;
        ctx.step();
    };
    // Runs no frame, so it prints what the previous command left behind.
    c["state"] = [](ScriptContext& ctx, const auto& a) {
        Expect(a, 0, 0, "state");
        ctx.out << ScriptRunner::State().dump() << std::endl;
    };
    return c;
}

// Splits on whitespace and knows no quoting, so an argument such as an object name cannot contain
// a space.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

// The running engine's commands and state fields.
struct ScriptRunner::Table {
    std::map<std::string, Handler> commands = BuiltIns();
    std::map<std::string, std::function<nlohmann::json()>> stateFields;
};

ScriptRunner::Table& ScriptRunner::Current() { return Engine::Get().services().Get<Table>(); }

std::map<std::string, ScriptRunner::Handler>& ScriptRunner::Commands() { return Current().commands; }

void ScriptRunner::SetStateField(const std::string& name, std::function<nlohmann::json()> field) {
    Current().stateFields[name] = std::move(field);
}

void ScriptRunner::RemoveStateField(const std::string& name) { Current().stateFields.erase(name); }

nlohmann::json ScriptRunner::State() {
    Engine& engine = Engine::Get();
    const Time& time = engine.time();
    nlohmann::json state = {{"scene", engine.ActiveSceneName()}, {"frame", time.frameCount}, {"time", time.time},
                           {"clock", Clock::FormatIso(engine.clock().Local())}};
    // Added after the built-in fields, so a field registered as "scene" or "time" replaces that
    // value. An empty function yields null.
    for (const auto& [name, field] : Current().stateFields) state[name] = field ? field() : nlohmann::json();
    return state;
}

// A name already in the table is replaced, built-in commands included. "quit" is matched in
// RunLine before the lookup, so a handler under that name is not reached.
void ScriptRunner::Register(const std::string& name, Handler handler) { Commands()[name] = std::move(handler); }

bool ScriptRunner::Has(const std::string& name) { return Commands().count(name) > 0; }

bool ScriptRunner::RunLine(ScriptContext& ctx, const std::string& raw, int lineNumber) {
    // A '#' starts a comment even inside a word; without one, find gives npos and substr keeps the
    // whole line.
    const std::string line = raw.substr(0, raw.find('#'));
    std::vector<std::string> words = Split(line);
    if (words.empty()) return true;
    const std::string name = words.front();
    words.erase(words.begin());
    if (name == "quit") {
        if (!words.empty()) throw ScriptError("line " + std::to_string(lineNumber) + ": usage: quit");
        return false;
    }
    auto it = Commands().find(name);
    if (it == Commands().end())
        throw ScriptError("line " + std::to_string(lineNumber) + ": unknown command '" + name + "'");
    try {
        it->second(ctx, words);
    } catch (const ScriptError& e) {
        throw ScriptError("line " + std::to_string(lineNumber) + ": " + name + ": " + e.what());
    }
    return true;
}

// Returns false when the script said quit and true at the end of the input. Blank and comment
// lines count too, so the numbers in errors match the script, starting at 1.
bool ScriptRunner::Run(ScriptContext& ctx, std::istream& in) {
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);)
        if (!RunLine(ctx, line, ++lineNumber)) return false;
    return true;
}

}  // namespace engine
