// The drivers' pointer drag and arrow keys, as the game sees them frame by frame.
#include "engine/core/Engine.h"
#include "engine/core/Script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes what the game sees of the pointer and the arrow keys in every update.
class InputLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnUpdate() override {
        const Input& in = Engine::Get().input();
        std::string line = in.GetPointerDown() ? "down" : in.GetPointerUp() ? "up" : in.GetPointerHeld() ? "held" : "-";
        line += " " + std::to_string(int(in.PointerPosition().x));
        if (in.GetKeyDown(Key::Left)) line += " left";
        if (in.GetKeyDown(Key::Right)) line += " right";
        log->push_back(line);
    }
};

class DriverInput : public testing::Test {
protected:
    Engine engine;
    std::vector<std::string> log;
    DriverInput() {
        GameObject::Create("Log").AddComponent<InputLog>().log = &log;
        engine.Frame(1 / 60.0f);
        log.clear();
    }
    void Run(const std::string& line) {
        std::ostringstream out;
        ScriptContext ctx{[this] { engine.Frame(1 / 60.0f); }, out};
        ScriptRunner::RunLine(ctx, line, 1);
    }
};

TEST_F(DriverInput, ADragPressesStepsEveryFrameAndReleasesInTheFrameAfterItsEnd) {
    Run("drag 100 500 400 500 0.05");
    EXPECT_EQ(log, (std::vector<std::string>{"down 100", "held 200", "held 300", "held 400", "up 400"}));
}

TEST_F(DriverInput, AnArrowKeyIsDownForOneFrame) {
    Run("key right");
    Run("frames 1");
    Run("key left");
    EXPECT_EQ(log, (std::vector<std::string>{"- 0 right", "- 0", "- 0 left"}));
    EXPECT_THROW(Run("key up"), ScriptError);
    EXPECT_THROW(Run("drag 1 2 3 4"), ScriptError);
}

}  // namespace
}  // namespace engine
