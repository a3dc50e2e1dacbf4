/*
 * Checks the command line and the script language of the headless game, mostly in the small Smoke
 * scene. A script arrives on standard input and its results come back as JSON lines, while bad
 * input must end the run with code 2 and a message on the error stream. Time advances in fixed
 * steps of a sixtieth of a second, so frame counts, times and angles can be worked out in advance
 * and two equal runs print equal text.
 */
#include "RunBinary.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(HeadlessDriver, RunsFramesAndExitsCleanly) {
    const RunResult r = RunPlankfall("--headless --quiet --scene Smoke --frames 60" + DataDir("frames"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");  // frames alone print nothing, and a quiet run logs nothing
    EXPECT_EQ(r.err, "");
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
    // Code 0 also proves that quit stops the reading: the line after it is no command and would
    // have ended the run with code 2.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;  // one line per command that prints
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    const auto& state = lines[0];
    EXPECT_EQ(state["scene"], "Smoke");
    // One frame runs at the start, nine by command, one each for press and release, and 30 for the
    // half second wait: 42 in all.
    EXPECT_EQ(state["frame"], 1 + 9 + 2 + 30);
    EXPECT_NEAR(state["time"].get<double>(), 42 / 60.0, 1e-6);
    EXPECT_EQ(state["smoke"]["presses"], 1);
    // The first frame does not turn the object, so 41 of the 42 frames count: 90 * 41 / 60 = 61.5
    // degrees.
    EXPECT_NEAR(state["smoke"]["angle"].get<double>(), 90 * 41 / 60.0, 1e-4);  // 90 degrees a second after the first frame
    EXPECT_TRUE(state["round"].is_null());  // no round in this scene
    EXPECT_EQ(lines[1], nlohmann::json::object());  // a fresh store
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
        // Looks for the message anywhere in the error output, so text around it may change freely.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(HeadlessDriver, BadOptionsExitWithCodeTwo) {
    // In order: not a number, a number too large for an integer, a time step of zero, an unknown
    // option, and two modes that exclude each other.
    for (const char* args : {"--headless --frames many", "--headless --frames 99999999999999999999", "--headless --dt 0", "--bogus", "--headless --window"}) {
        const RunResult r = RunPlankfall(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << args;
    }
}

TEST(HeadlessDriver, NowStartsTheWallClockAndRunsRepeatExactly) {
    // Two seconds from 23:59:59 on 31 May cross both midnight and the end of the month. The clock
    // command then goes back half an hour, to 23:30:01 on the day before.
    const std::string script = "wait 2\nstate\nclock -0.5\nstate\nquit\n";
    const RunResult first = RunPlankfall("--headless --quiet --scene Smoke --now 2026-05-31T23:59:59 --script -" + DataDir("now"), script);
    ASSERT_EQ(first.code, 0) << first.err;
    const auto lines = JsonLines(first.out);
    ASSERT_EQ(lines.size(), 2u) << first.out;
    EXPECT_EQ(lines[0]["clock"], "2026-06-01T00:00:01");
    EXPECT_EQ(lines[1]["clock"], "2026-05-31T23:30:01");
    // Moving the wall clock must not advance the game: both state lines come from the same frame.
    EXPECT_EQ(lines[1]["frame"], lines[0]["frame"]);
    // The repeat gets its own folder so that nothing stored by the first run can change its
    // output.
    const RunResult again = RunPlankfall("--headless --quiet --scene Smoke --now 2026-05-31T23:59:59 --script -" + DataDir("now2"), script);
    EXPECT_EQ(again.out, first.out);
    // The date has the right form but does not exist; it must be refused and not carried over into
    // March.
    const RunResult bad = RunPlankfall("--headless --quiet --now 2026-02-30T00:00:00" + DataDir("now3"));
    EXPECT_EQ(bad.code, 2) << bad.err;
    EXPECT_NE(bad.err.find("--now"), std::string::npos) << bad.err;
}
