#include "RunBinary.h"

#include <gtest/gtest.h>

TEST(HeadlessDriver, RunsFramesAndExitsCleanly) {
    const RunResult r = RunPlankfall("--headless --quiet --scene Smoke --frames 60" + DataDir("frames"));
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(HeadlessDriver, ScriptDrivesTimePointerAndState) {
    const RunResult r = RunPlankfall("--headless --quiet --scene Smoke --seed 3 --script -" + DataDir("state"),
                                     "# comment line\n"
                                     "frames 9\n"
                                     "press 10 20\n"
                                     "release\n"
                                     "wait 0.5\n"
                                     "state\n"
                                     "prefs\n"
                                     "quit\n"
                                     "this line is never read\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    const auto& state = lines[0];
    EXPECT_EQ(state["scene"], "Smoke");
    EXPECT_EQ(state["frame"], 1 + 9 + 2 + 30);
    EXPECT_NEAR(state["time"].get<double>(), 42 / 60.0, 1e-6);
    EXPECT_EQ(state["smoke"]["presses"], 1);
    EXPECT_TRUE(lines[1].is_object());
}

TEST(HeadlessDriver, BadScriptLinesExitWithCodeTwoNamingTheLine) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"frames 2\nfly away\n", "line 2: unknown command 'fly'"},
        {"wait soon\n", "line 1: wait: bad number 'soon'"},
        {"frames -3\n", "line 1: frames: negative number"},
        {"press 10\n", "line 1: press: usage"},
        {"\n\nclick NoSuchButton\n", "line 3: click: no active object named 'NoSuchButton'"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunPlankfall("--headless --quiet --scene Smoke --script -" + DataDir("bad"), c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(HeadlessDriver, BadOptionsExitWithCodeTwo) {
    for (const char* args : {"--headless --frames many", "--headless --frames 99999999999999999999", "--headless --dt 0", "--bogus", "--headless --window"}) {
        const RunResult r = RunPlankfall(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << args;
    }
}
